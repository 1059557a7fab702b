/*
 * Sums the energy a scene holds now. It adds the motion, spin and height energy of each disc in
 * use, the spring energy of each listed contact, and the energy of each bond in use. Only the
 * contacts passed in are counted.
 */
#include "play/lab/scene_energy.h"

#include "core/blocks.h"
#include "core/energy_ledger.h"

namespace Kornbel {

SceneEnergy MeasureEnergy(const ElementStore& store, const std::vector<SceneContact>& contacts) {
    const Element* elements = store.elements();
    SceneEnergy energy;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& d = elements[i];
        if (!d.exists) continue;
        energy.translation += TranslationEnergy(d);
        energy.rotation += RotationEnergy(d);
        energy.gravity += GravityEnergy(d, store.physics().gravity);
    }
    for (const SceneContact& c : contacts) {
        energy.springs +=
            ContactEnergy(c.normal, c.tangential, store.physics().ContactWith(c.j, store.pe_n()));
    }
    const BlockRange glue = GlueBlock(store.blocks());
    for (int g = glue.begin; g < glue.end; ++g) {
        if (elements[g].exists) energy.springs += BondEnergy(elements[g]);
    }
    return energy;
}

}  // namespace Kornbel
