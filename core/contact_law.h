// The spring-dashpot-friction law of one touching pair, inline so that the
// contact pass applies it with the parameter set known where it is called.
// CalcPairForce is the same law behind the core's routine signature. With
// kLedger, it also tallies the power its dashpots and friction take out of
// the pair's motion; the forces are the same to the bit.
#pragma once

#include <cmath>

#include "constants.h"
#include "energy_ledger.h"
#include "kornbel.h"

namespace Kornbel {

// Force of the touching pair (a, b) with unit normal (nx, ny) from a to b;
// b is slot j of the array, whose history entries in a's rows are updated.
// `tally` is used only with kLedger.
template <bool kLedger = false>
inline void ApplyPairForce(Element& a, Element& b, int j, const ContactParameters& p, double nx,
                           double ny, LedgerTally* tally = nullptr) {
    // Relative displacement of the last step, along the normal and the
    // tangent s = (-ny, nx); both rims add their own rotation to the slip.
    const double dun = (a.dx - b.dx) * nx + (a.dy - b.dy) * ny;
    const double dus = -(a.dx - b.dx) * ny + (a.dy - b.dy) * nx + (a.r * a.dtheta + b.r * b.dtheta);
    // Relative velocity, split the same way.
    const double vn = (a.vx - b.vx) * nx + (a.vy - b.vy) * ny;
    const double vs = -(a.vx - b.vx) * ny + (a.vy - b.vy) * nx + (a.r * a.omega + b.r * b.omega);

    // Incremental springs: the history accumulates, it is never recomputed
    // from the overlap.
    double& spring_n = a.spring_n[j];
    double& spring_t = a.spring_t[j];
    // A contact's first step charges its springs with the whole step's
    // approach at once; the motion never paid for that energy.
    const bool begins = kLedger && spring_n == 0 && spring_t == 0;
    spring_n = p.kn * dun + spring_n;
    spring_t = p.ks * dus + spring_t;
    if constexpr (kLedger) {
        if (begins) tally->springs_started += ContactEnergy(spring_n, spring_t, p);
    }

    // Spring plus dashpot in each direction.
    const double fn = p.cn * vn + spring_n;
    double fs = p.cs * vs + spring_t;

    bool sliding = false;
    if (!(fn > 0)) {
        // No tangential force without pressure; a negative fn still acts.
        fs = 0;
    } else if (std::fabs(fs) - p.mu * fn >= 0) {
        // Coulomb cap: slide at mu * fn, keeping the sign of fs. Only without
        // friction (mu = 0) can fs be 0 here, and then no force remains.
        fs = fs == 0 ? 0 : p.mu * std::fabs(fn) * fs / std::fabs(fs);
        sliding = true;
    }
    if constexpr (kLedger) {
        // The forces' power on the pair's relative motion is -fn vn - fs vs.
        tally->normal_damping_power += p.cn * vn * vn;
        if (sliding) {
            tally->friction_power += fs * vs;
        } else if (fn > 0) {
            tally->tangential_damping_power += p.cs * vs * vs;
        }
    }

    // Force on i is -fn n - fs s, on j the opposite; both moments fall by r fs.
    a.fx += -fn * nx + fs * ny;
    a.fy += -fn * ny - fs * nx;
    a.torque -= a.r * fs;
    b.fx += fn * nx - fs * ny;
    b.fy += fn * ny + fs * nx;
    b.torque -= b.r * fs;
}

}  // namespace Kornbel
