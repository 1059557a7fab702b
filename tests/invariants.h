// Checks of what must hold in an element array between time steps: cluster
// bookkeeping consistent with the bonds, glue and bomb slots well formed,
// every value finite. Used by the long runs, the soak and the fuzz target.
#pragma once

#include <string>

#include "core/element_store.h"

namespace Kornbel::testing {

// Returns an empty string when the store is sound, otherwise a description
// of the first violation found.
std::string CheckInvariants(const ElementStore& store);

// True when every existing particle's centre lies inside the box's wall
// lines (InsideBoxLines).
bool AllParticlesInBox(const ElementStore& store);

}  // namespace Kornbel::testing
