// The energy a scene holds now, from its records and contact history alone.
#pragma once

#include <vector>

#include "element_store.h"
#include "export/scene_contacts.h"

namespace Kornbel {

// Each term in mass length^2 / s^2 (the model's unit of energy).
struct SceneEnergy {
    double translation = 0;  // sum of m |v|^2 / 2 over the discs
    double rotation = 0;     // sum of I omega^2 / 2
    // sum of m g (y - floor), the floor being the box's bottom wall line
    double gravity = 0;
    // Springs of the contacts, f^2 / (2 k) for each normal and tangential
    // spring force f of stiffness k, and of the bonds, k_glue L^2 / 2 with L
    // the bond's length at its last measure.
    double springs = 0;

    double Total() const { return translation + rotation + gravity + springs; }
};

SceneEnergy MeasureEnergy(const ElementStore& store, const std::vector<SceneContact>& contacts);

}  // namespace Kornbel
