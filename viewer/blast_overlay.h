// The blast overlay: every live blast as a translucent disc.
#pragma once

#include <QPainter>

#include "kornbel.h"
#include "view_mapping.h"

namespace Kornbel {

// Draws each present record of `bombs[0, bomb_n)` as a translucent disc of its
// radius, the more transparent the less life it has left.
void DrawBlasts(QPainter& painter, const ViewMapping& view, const Element* bombs, int bomb_n);

}  // namespace Kornbel
