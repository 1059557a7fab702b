#include "disc_grab.h"

#include <algorithm>
#include <cmath>

namespace Kornbel {
namespace {

// Spring and damper per unit mass: 100 1/s^2 pulls at 10 rad/s, and 20 1/s
// damps that critically (2 * 10 rad/s).
constexpr double kPullStiffness = 100;
constexpr double kPullDamping = 20;

// A disc of mass m meeting a wall at speed v sinks v * sqrt(m / kn) into it
// (the undamped contact spring's swing); past its radius it is through. The
// held disc stays below the speed that sinks half a radius: 22 units/s for
// the discs of the box, where 45 would take it through. At that speed a
// step of 5 ms moves it 0.11 units, far less than the radius, so no contact
// is stepped over either.
constexpr double kWallSinkFraction = 0.5;
// The pull's force may press two discs together by at most this fraction of
// a radius on their contact spring, so the held disc neither passes through
// another disc nor squeezes one through a wall (five times as stiff).
constexpr double kSqueezeFraction = 0.4;

// Scales (x, y) down to length `limit` when it is longer.
void Limit(double& x, double& y, double limit) {
    const double length = std::hypot(x, y);
    if (length > limit) {
        x *= limit / length;
        y *= limit / length;
    }
}

}  // namespace

void DiscGrab::Grab(const ElementStore& store, WorldPoint point) {
    cursor_ = point;
    if (!InsideBox(point)) return;
    // Later discs are drawn over earlier ones: search from the top down.
    const Element* elements = store.elements();
    for (int i = store.pe_n() - 1; i >= 0; --i) {
        const Element& e = elements[i];
        if (e.exists && std::hypot(point.x - e.x, point.y - e.y) <= e.r) {
            slot_ = i;
            return;
        }
    }
}

void DiscGrab::LetGoIfGone(const ElementStore& store) {
    if (holding() && !store.elements()[slot_].exists) Release();
}

void DiscGrab::Pull(ElementStore& store, double dt) const {
    if (!holding()) return;
    Element& e = store.elements()[slot_];
    // The disc is pulled toward where it would touch the walls at most, so the
    // spring never presses it into one however far away the cursor is.
    const double tx = std::clamp(cursor_.x, -kBoxHalfWidth + e.r, kBoxHalfWidth - e.r);
    const double ty = std::clamp(cursor_.y, -kBoxHalfHeight + e.r, kBoxHalfHeight - e.r);

    // Acceleration, length / s^2.
    double ax = kPullStiffness * (tx - e.x) - kPullDamping * e.vx;
    double ay = kPullStiffness * (ty - e.y) - kPullDamping * e.vy;
    Limit(ax, ay, kSqueezeFraction * e.r * kParticleContact.kn / e.m);

    e.vx += ax * dt;
    e.vy += ay * dt;
    Limit(e.vx, e.vy, kWallSinkFraction * e.r * std::sqrt(kWallContact.kn / e.m));
}

}  // namespace Kornbel
