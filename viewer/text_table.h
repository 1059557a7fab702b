// A small two-column table of text on a light panel, drawn over the picture:
// the info panel and the help overlay. A table is rendered once into an
// image of its own, so one that never changes is not laid out every frame.
#pragma once

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

#include "frame_draw.h"

namespace Kornbel {

using TextRows = std::vector<std::pair<QString, QString>>;

// The table on its translucent panel, at `ratio` image pixels per logical
// pixel.
QImage RenderTextTable(const TextRows& rows, qreal ratio);

// Draws a rendered table over `image` at `place` of its logical area.
void DrawTextTable(QImage& image, const QImage& table, TablePlace place);

}  // namespace Kornbel
