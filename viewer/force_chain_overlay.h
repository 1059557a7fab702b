// The force-chain overlay: the normal contact force of every touching pair.
#pragma once

#include <QPainter>

#include "kornbel.h"
#include "view_mapping.h"

namespace Kornbel {

// Draws a line between the centres of every pair of present particles whose
// contact history holds a pressing normal spring force, and from the centre
// to the wall line for wall contacts. The line widens with the force. Records
// without history storage are skipped.
void DrawForceChains(QPainter& painter, const ViewMapping& view, const Element* elements, int pe_n,
                     int wa_n);

}  // namespace Kornbel
