// Figures of the scene for the info panel: discs by kind, and the contacts
// that press (a positive normal spring force in the contact history, the
// force the force-chain overlay draws) with the largest such force.
#pragma once

#include <array>

#include "core/element_store.h"
#include "play/time/time.h"

namespace Kornbel {

struct ContactFigures {
    int contacts = 0;          // pressing disc-disc and disc-wall contacts
    double largest_force = 0;  // the largest normal spring force among them, force
};

// Slots in use in the particle, glue and bomb blocks.
struct SceneCounts {
    int discs = 0;
    int bonds = 0;
    int blasts = 0;
};
SceneCounts CountScene(const ElementStore& store);

ContactFigures MeasureContacts(const ElementStore& store);

// Discs in use of each kind dropped; a disc of any other kind is not counted.
std::array<int, FrameSchedule::kKinds> CountDiscsByKind(const ElementStore& store);

}  // namespace Kornbel
