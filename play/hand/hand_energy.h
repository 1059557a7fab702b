// The hand's energy, bounded as a whole. A throw or a blast's kick is
// capped for the one disc it sends off (SafeLaunchSpeed), but energy left
// in the pile by earlier ones was not, and piled up with each: so the hand
// may raise the kinetic energy of all discs together only up to
// HandEnergyCap(). Where the pile already holds more (a burst, a falling
// drop, earlier throws), the hand adds nothing until it has settled. Discs
// pass energy on when they meet, but lose about half of it doing so (two
// equal discs head on part with restitution 0.47: at most 61 % of two
// discs' energy ends in one), so the pile's energy cannot gather in one disc.
// The walls hold whatever a disc carries (core/wall_hold.h); this bound keeps
// the pile from being pumped up in the first place.
#pragma once

#include <span>

#include "core/element_store.h"

namespace Kornbel {

// The cap is this many shares of what a disc of the box carries at the throw
// limit on the floor: a blast's crater needs two (eight discs kicked to half
// the throw limit's speed).
inline constexpr double kHandEnergyShares = 2;

// kHandEnergyShares times 1/2 m (kSafeImpactFraction r sqrt(kn / m))^2 with
// the wall's kn of `physics`, force * length: 4.06e6 for the discs of the
// box under the specified physics.
double HandEnergyCap(const Physics& physics);

double KineticEnergy(const Element& disc);

// The kinetic energy the hand may still add to the discs of a store.
class HandEnergyRoom {
public:
    // The room under the store's physics.
    explicit HandEnergyRoom(const ElementStore& store);

    // `disc` had kinetic energy `before` until the hand just set its
    // velocity: slows it to gain no more than the room left, and takes what
    // it gained from the room.
    void Limit(Element& disc, double before);
    // The same for discs the hand just gave one velocity, all alike (a
    // cluster it threw), which had kinetic energy `before` together: slows
    // them alike.
    void Limit(std::span<Element* const> discs, double before);

private:
    double room_;
};

}  // namespace Kornbel
