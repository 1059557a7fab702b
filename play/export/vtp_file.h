// The scene as VTK XML PolyData (.vtp, ASCII), as ParaView and VTK read it.
// Points: the discs in use by slot, then one point per disc-wall contact at
// the foot of the disc's centre on the wall's line. Point data: radius,
// kind, cluster, index (the slot; -1 on a wall), velocity (vx, vy, 0) and
// spin (omega). Cells: a vertex per disc, then a line per contact from the
// disc's point to its partner's. Cell data: normal_force, tangential_force
// and overlap of the contacts, 0 on the vertices.
#pragma once

#include <string>

#include "core/element_store.h"

namespace Kornbel {

std::string VtpFile(const ElementStore& store);

}  // namespace Kornbel
