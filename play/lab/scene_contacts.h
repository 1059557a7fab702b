// The contacts of a scene as its contact history holds them: every disc-disc
// and disc-wall pair whose normal or tangential spring is not zero, with the
// forces of those springs, and the pair's overlap now. The contact pass zeroes
// a pair's springs as soon as it is apart, so these are the pairs that
// touched at the last step.
#pragma once

#include <vector>

#include "core/element_store.h"

namespace Kornbel {

struct SceneContact {
    int i = 0;              // the disc's slot
    int j = 0;              // the partner's slot: a later disc or a wall
    double normal = 0;      // normal spring force, force; positive presses
    double tangential = 0;  // tangential spring force, force
};

// In slot order of i, then of j.
std::vector<SceneContact> ListContacts(const ElementStore& store);

// The sum of the radii (a wall's half-thickness) less the distance of the
// centres (of the centre from the wall's line), length; positive while the
// two overlap.
double OverlapOf(const ElementStore& store, const SceneContact& contact);

// Contacts per particle slot, for every slot of the particle block.
std::vector<int> ContactsPerDisc(const ElementStore& store,
                                 const std::vector<SceneContact>& contacts);

}  // namespace Kornbel
