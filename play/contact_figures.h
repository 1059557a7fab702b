// Figures of the scene for the info panel: discs by kind, and the contacts
// that press (a positive normal spring force in the contact history, the
// force the force-chain overlay draws) with the largest such force.
#pragma once

#include <array>

#include "element_store.h"
#include "frame_schedule.h"

namespace Kornbel {

struct ContactFigures {
    int contacts = 0;          // pressing disc-disc and disc-wall contacts
    double largest_force = 0;  // the largest normal spring force among them, force
};

ContactFigures MeasureContacts(const ElementStore& store);

// Discs in use of each kind dropped; a disc of any other kind is not counted.
std::array<int, FrameSchedule::kKinds> CountDiscsByKind(const ElementStore& store);

}  // namespace Kornbel
