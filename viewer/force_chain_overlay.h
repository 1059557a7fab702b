// The force-chain overlay: the normal contact force of every touching pair.
#pragma once

#include <QLineF>
#include <QPainter>
#include <vector>

#include "kornbel.h"
#include "view_mapping.h"

namespace Kornbel {

class ForceChainOverlay {
public:
    // Draws a line between the centres of every pair of present particles
    // whose contact history holds a pressing normal spring force, and from
    // the centre to the wall line for wall contacts. The line widens with the
    // force. Records without history storage are skipped.
    void Draw(QPainter& painter, const ViewMapping& view, const Element* elements, int pe_n,
              int wa_n);

private:
    // One frame's chains by core width in device pixels, one pen per width.
    // Kept from frame to frame so that drawing does not allocate once grown.
    std::vector<std::vector<QLineF>> lines_by_width_;
    std::vector<QLineF> edges_;  // both sides of every chain, for the casing
};

}  // namespace Kornbel
