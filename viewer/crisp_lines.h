// Aliased lines with flat ends, as the scene's walls, bonds and force chains
// are drawn. The raster engine fills those directly, many times faster than
// antialiased or round-ended ones.
#pragma once

#include <QLineF>
#include <QPainter>
#include <span>
#include <vector>

#include "play/picture/picture.h"

namespace Kornbel {

// Each line on its own, with a pen of its width and colour.
void DrawEachLine(QPainter& painter, std::span<const Segment> lines);

// Each run of lines of one width and colour in one call of the painter, which
// draws thin lines as one stroke. `scratch` is the runs' room, kept by the
// caller so that drawing does not allocate once grown.
void DrawLineRuns(QPainter& painter, std::span<const Segment> lines, std::vector<QLineF>& scratch);

}  // namespace Kornbel
