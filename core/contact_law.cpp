#include <cmath>

#include "constants.h"
#include "kornbel.h"

namespace Kornbel {

void CalcPairForce(Element* elements, int pe_n, int i, int j, double nx, double ny) {
    Element& a = elements[i];
    Element& b = elements[j];
    const ContactParameters& p = j < pe_n ? kParticleContact : kWallContact;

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
    spring_n = p.kn * dun + spring_n;
    spring_t = p.ks * dus + spring_t;

    // Spring plus dashpot in each direction.
    const double fn = p.cn * vn + spring_n;
    double fs = p.cs * vs + spring_t;

    if (!(fn > 0)) {
        // No tangential force without pressure; a negative fn still acts.
        fs = 0;
    } else if (std::fabs(fs) - p.mu * fn >= 0) {
        // Coulomb cap: slide at mu * fn, keeping the sign of fs.
        fs = p.mu * std::fabs(fn) * fs / std::fabs(fs);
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
