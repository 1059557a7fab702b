// The physics a store's steps run with: gravity, the two contact laws, and
// whether touching discs of one kind glue and whether groups burst. The
// core's free routines always run with kSpecifiedPhysics; a store runs with
// its own set, and with kSpecifiedPhysics gives the same results bit for bit.
#pragma once

#include "constants.h"

namespace Kornbel {

struct Physics {
    double gravity;                      // along -y, length / s^2
    ContactParameters particle_contact;  // disc on disc
    ContactParameters wall_contact;      // disc on wall
    // Touching discs of one kind from different groups bond; off, they stay
    // plain contacts.
    bool glue;
    // A touch that would make a group of kBurstClusterSize or more bursts both
    // groups; off, such a touch makes no bond, so groups stop one below.
    bool bursts;

    // The law between a disc and slot j: a later disc below pe_n, a wall after.
    const ContactParameters& ContactWith(int j, int pe_n) const {
        return j < pe_n ? particle_contact : wall_contact;
    }

    bool operator==(const Physics&) const = default;
};

inline constexpr Physics kSpecifiedPhysics{kGravity, kParticleContact, kWallContact, true, true};

}  // namespace Kornbel
