/*
 * Bounds the kinetic energy the hand adds. A room starts at the cap less the energy the existing
 * discs already carry. Each Limit call slows the discs it was given so that their gain fits what
 * room is left, then charges the actual change to the room. Successive kicks made through one room
 * therefore share a single budget.
 */
#include "play/hand/hand_energy.h"

#include <algorithm>
#include <cmath>

#include "core/blocks.h"
#include "core/energy_ledger.h"
#include "play/hand/safe_speed.h"

namespace Kornbel {

double HandEnergyCap(const Physics& physics) {
    // The mass cancels: 1/2 m (s sqrt(kn / m))^2 = 1/2 s^2 kn, so the cap depends only on the
    // wall's kn.
    const double speed_per_root = kSafeImpactFraction * kDiscRadius;  // times sqrt(kn / m)
    return kHandEnergyShares * 0.5 * speed_per_root * speed_per_root * physics.wall_contact.kn;
}

double KineticEnergy(const Element& disc) { return TranslationEnergy(disc) + RotationEnergy(disc); }

HandEnergyRoom::HandEnergyRoom(const ElementStore& store) : room_(HandEnergyCap(store.physics())) {
    const Element* elements = store.elements();
    const BlockRange discs = ParticleBlock(store.blocks());
    for (int i = discs.begin; i < discs.end; ++i) {
        if (elements[i].exists) room_ -= KineticEnergy(elements[i]);
    }
}

void HandEnergyRoom::Limit(Element& disc, double before) {
    Element* const one[] = {&disc};
    Limit(one, before);
}

void HandEnergyRoom::Limit(std::span<Element* const> discs, double before) {
    const double allowed = before + std::max(0.0, room_);
    double after = 0;
    double spin = 0;
    double mass = 0;
    for (const Element* disc : discs) {
        after += KineticEnergy(*disc);
        spin += 0.5 * disc->inertia * disc->omega * disc->omega;
        mass += disc->m;
    }
    if (after > allowed) {
        // The spins stay: only the velocity is the hand's.
        const double speed = std::sqrt(std::max(0.0, 2 * (allowed - spin) / mass));
        for (Element* disc : discs) LimitLength(disc->vx, disc->vy, speed);
    }
    double now = 0;
    for (const Element* disc : discs) now += KineticEnergy(*disc);
    // A drop in energy gives room back.
    room_ -= now - before;
}

}  // namespace Kornbel
