#include "scene_energy.h"

#include "blocks.h"
#include "constants.h"

namespace Kornbel {

namespace {

double SpringEnergy(double force, double stiffness) { return force * force / (2 * stiffness); }

}  // namespace

SceneEnergy MeasureEnergy(const ElementStore& store, const std::vector<SceneContact>& contacts) {
    const Element* elements = store.elements();
    SceneEnergy energy;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& d = elements[i];
        if (!d.exists) continue;
        energy.translation += 0.5 * d.m * (d.vx * d.vx + d.vy * d.vy);
        energy.rotation += 0.5 * d.inertia * d.omega * d.omega;
        energy.gravity += d.m * kGravity * (d.y + kBoxHalfHeight);
    }
    for (const SceneContact& c : contacts) {
        const ContactParameters& law = c.j < store.pe_n() ? kParticleContact : kWallContact;
        energy.springs += SpringEnergy(c.normal, law.kn) + SpringEnergy(c.tangential, law.ks);
    }
    const BlockRange glue = GlueBlock(store.blocks());
    for (int g = glue.begin; g < glue.end; ++g) {
        const Element& bond = elements[g];
        if (bond.exists) energy.springs += 0.5 * kGlueStiffness * bond.r * bond.r;
    }
    return energy;
}

}  // namespace Kornbel
