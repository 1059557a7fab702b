// The physics of a glue bond: each time step measures the bond between its
// two anchors, and the next contact pass pulls both discs along it. Making and
// breaking bonds (the topology) is the bond rule's part, in bonds.cpp.
#pragma once

#include "anchor_turns.h"
#include "kornbel.h"

namespace Kornbel {

// Pull of one glue bond, and its moment, on particle i: the anchor sits at
// anchor_angle from i's orientation, (ux, uy) is the unit direction toward the
// other anchor and length the distance between the anchors. i in [0, pe_n).
void ApplyGlueForce(Element* elements, int i, double anchor_angle, double ux, double uy,
                    double length);

// The same pull with the cosine and sine of i's anchor angle, theta +
// anchor_angle, already known.
void ApplyGlueForce(Element* elements, int i, Turn anchor, double ux, double uy, double length);

// Re-measures every bond between its anchors; removes bonds that lost a particle.
void MeasureGlue(int pe_n, int wa_n, int glue_n, Element* elements);

// The same, remembering the anchors' cosines and sines in `turns` for the
// next contact pass.
void MeasureGlue(int pe_n, int wa_n, int glue_n, Element* elements, AnchorTurns& turns);

}  // namespace Kornbel
