// The fastest a loose disc may be sent off by hand (a throw, a clicked
// blast): one home for the rule both use.
//
// A disc of mass m meeting a wall line at speed v sinks v sqrt(m / kn) into
// it (the undamped wall spring's swing); a whole radius takes it through, at
// r sqrt(kn / m), 44.6 units/s for the discs of the box (a drop onto the
// floor is measured to pass at 45.6). A disc sent off at height y falls
// faster on its way down, so the limit is on its energy: v^2 + 2 g (y -
// y_floor) may not exceed the square of kSafeImpactFraction of that speed,
// with y_floor the height of a disc resting on the floor. Collisions pass
// energy on but add none, so no disc it hits goes faster either. A disc
// dropped at the top of the box (y 40) has nearly as much: 40.1 units/s at
// the floor against the limit's 42.4.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/kornbel.h"
#include "core/physics.h"

namespace Kornbel {

inline constexpr double kSafeImpactFraction = 0.95;

// Speed, length / s, at which `disc` would just pass through a wall line
// under `physics`.
inline double WallPassingSpeed(const Element& disc, const Physics& physics) {
    return disc.r * std::sqrt(physics.wall_contact.kn / disc.m);
}

// The largest speed, length / s, at which `disc` may be sent off where it is.
inline double SafeLaunchSpeed(const Element& disc, const Physics& physics) {
    const double impact = kSafeImpactFraction * WallPassingSpeed(disc, physics);
    const double height = disc.y - (-kBoxHalfHeight + disc.r);
    return std::sqrt(std::max(0.0, impact * impact - 2 * physics.gravity * std::max(0.0, height)));
}

// Scales the vector (x, y) down to length `limit` when it is longer.
inline void LimitLength(double& x, double& y, double limit) {
    const double length = std::hypot(x, y);
    if (length > limit) {
        x *= limit / length;
        y *= limit / length;
    }
}

}  // namespace Kornbel
