#include "constants.h"
#include "kornbel.h"
#include "kornbel_assert.h"

namespace Kornbel {

void InitElement(Element* elements, int index, int count, bool movable, double r, double x,
                 double y, double theta, double vx, double vy, double omega) {
    KORNBEL_ASSERT(index >= 0 && count >= 0);
    Element& e = elements[index];
    // Glue and bomb slots have no history rows to zero, and a row holds one
    // entry per particle and wall slot: its tangential row follows it.
    KORNBEL_ASSERT(count == 0 || (e.spring_n != nullptr && e.spring_t != nullptr &&
                                  count <= e.spring_t - e.spring_n));
    e.exists = true;
    e.movable = movable;
    e.r = r;
    e.x = x;
    e.y = y;
    e.theta = theta;
    e.vx = vx;
    e.vy = vy;
    e.omega = omega;
    e.alpha = 0;
    e.ay = 0;
    e.ax = 0;
    e.dtheta = 0;
    e.dy = 0;
    e.dx = 0;
    e.torque = 0;
    e.fy = 0;
    e.fx = 0;
    // Mass of a sphere, 4/3 pi rho r^3, multiplied out left to right.
    e.m = 1.3333333333333333 * kPi * kDensity * r * r * r;
    // Moment of inertia of a flat disc of mass rho pi r^2: (rho pi r^2) r^2 / 2.
    e.inertia = kPi * kDensity * r * r * r * r / 2;
    for (int k = 0; k < count; ++k) {
        e.spring_n[k] = 0;
        e.spring_t[k] = 0;
    }
    e.cluster_size = 1;
    e.cluster_id = index;
    e.type = index % kStartKinds;
    e.neighbors.clear();
}

}  // namespace Kornbel
