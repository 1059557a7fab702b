// A blast set off by hand: the same bomb record a bursting disc leaves.
#pragma once

#include "element_store.h"
#include "picture_mapping.h"

namespace Kornbel {

// Puts a blast of a disc's burst (twice a disc's radius, kBombLife steps) at
// `point` in the lowest free bomb slot. False, and nothing done, when the
// point lies outside the box or every bomb slot is in use.
bool SetOffBlast(ElementStore& store, WorldPoint point);

}  // namespace Kornbel
