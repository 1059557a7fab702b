/*
 * Caps the kinetic energy the hand may add to the loose discs. A HandEnergyRoom starts from a
 * fixed cap, less the kinetic energy the discs in use already hold. Each Limit call then spends
 * from that room for one disc the hand has changed, given that disc's energy from before the
 * change.
 */
#include "hand_energy.h"

#include <algorithm>
#include <cmath>

#include "blocks.h"
#include "safe_speed.h"

namespace Kornbel {

double HandEnergyCap() {
    // With v = speed_per_root · sqrt(kn / m), the energy 0.5 m v² becomes 0.5 speed_per_root² kn,
    // so the mass cancels and one cap holds for every disc mass.
    const double speed_per_root = kSafeImpactFraction * kDiscRadius;  // times sqrt(kn / m)
    return kHandEnergyShares * 0.5 * speed_per_root * speed_per_root * kWallContact.kn;
}

double KineticEnergy(const Element& disc) {
    return 0.5 * disc.m * (disc.vx * disc.vx + disc.vy * disc.vy) +
           0.5 * disc.inertia * disc.omega * disc.omega;
}

HandEnergyRoom::HandEnergyRoom(const ElementStore& store) : room_(HandEnergyCap()) {
    const Element* elements = store.elements();
    const BlockRange discs = ParticleBlock(store.blocks());
    for (int i = discs.begin; i < discs.end; ++i) {
        if (elements[i].exists) room_ -= KineticEnergy(elements[i]);
    }
}

void HandEnergyRoom::Limit(Element& disc, double before) {
    // A negative room, with the discs already over the cap, grants nothing beyond the disc's own
    // energy from before.
    const double allowed = before + std::max(0.0, room_);
    const double after = KineticEnergy(disc);
    if (after > allowed) {
        // The spin stays: only the velocity is the hand's.
        const double spin = 0.5 * disc.inertia * disc.omega * disc.omega;
        // Solves 0.5 m v² + spin = allowed for v; if the spin alone exceeds allowed, the velocity
        // goes to zero.
        LimitLength(disc.vx, disc.vy, std::sqrt(std::max(0.0, 2 * (allowed - spin) / disc.m)));
    }
    // The real change is charged, so a disc the hand slowed gives room back.
    room_ -= KineticEnergy(disc) - before;
}

}  // namespace Kornbel
