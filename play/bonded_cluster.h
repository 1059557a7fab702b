// The discs glued to one disc, directly or through others: what the hand
// moves and throws as one.
#pragma once

#include <vector>

#include "element_store.h"

namespace Kornbel {

// Slot `disc` (a disc in use) first, then every disc in use that its bonds
// reach, each once. Neighbour entries outside the particle block or naming
// a free slot are passed over.
std::vector<int> BondedCluster(const ElementStore& store, int disc);

}  // namespace Kornbel
