// The energy a scene holds now, from its records and contact history alone.
#pragma once

#include <vector>

#include "core/element_store.h"
#include "play/lab/scene_contacts.h"

namespace Kornbel {

// Each term in mass length^2 / s^2 (the model's unit of energy), as
// energy_ledger.h defines it.
struct SceneEnergy {
    double translation = 0;  // of the discs' motion
    double rotation = 0;     // of their spin
    double gravity = 0;      // of their height over the box's floor line
    double springs = 0;      // held by the contacts' springs and the bonds

    double Total() const { return translation + rotation + gravity + springs; }
};

SceneEnergy MeasureEnergy(const ElementStore& store, const std::vector<SceneContact>& contacts);

}  // namespace Kornbel
