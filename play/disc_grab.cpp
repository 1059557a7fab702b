#include "disc_grab.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hand_energy.h"
#include "safe_speed.h"

namespace Kornbel {
namespace {

// Through free space the held disc covers this share of the remaining way to
// the cursor in each step: 14 steps (0.07 s) bring it from one corner of the
// box to within 0.1 units of the other.
constexpr double kTrackShare = 0.4;
// Free flight stops this far short of anything in its way, length: more than
// any disc in the box closes in one step (45 units/s for 5 ms is 0.23).
constexpr double kClearance = 0.5;

// Near things: spring and damper per unit mass, 100 1/s^2 pulls at 10 rad/s
// and 20 1/s damps that critically (2 * 10 rad/s).
constexpr double kPullStiffness = 100;
constexpr double kPullDamping = 20;
// The pulled disc stays below the speed that sinks it half a radius into a
// wall: 22 units/s for the discs of the box. A step of 5 ms then moves it
// 0.11 units, far less than the radius, so no contact is stepped over.
constexpr double kWallSinkFraction = 0.5;
// The pull's force may press two discs together by at most this fraction of
// a radius on their contact spring, so the held disc neither passes through
// another disc nor squeezes one through a wall (five times as stiff).
constexpr double kSqueezeFraction = 0.4;

// The fastest a held disc goes, length / s.
double HoldSpeed(const Element& disc) { return kWallSinkFraction * WallPassingSpeed(disc); }

constexpr double kNoContact = std::numeric_limits<double>::infinity();

// How far a disc of radius r at (x, y) moving along the unit vector (ux, uy)
// travels before it touches the disc `other`; 0 when it touches it already
// and moves toward it, kNoContact when it never will.
double DistanceToDisc(double x, double y, double r, double ux, double uy, const Element& other) {
    const double wx = other.x - x;
    const double wy = other.y - y;
    const double reach = r + other.r;
    const double ahead = wx * ux + wy * uy;  // the other's centre along the way
    const double excess = wx * wx + wy * wy - reach * reach;
    if (ahead <= 0) return kNoContact;
    if (excess <= 0) return 0;
    const double discriminant = ahead * ahead - excess;
    if (discriminant < 0) return kNoContact;
    return ahead - std::sqrt(discriminant);
}

// How far disc `i` can move along the unit vector (ux, uy) before it touches
// another disc.
double FreeWay(const ElementStore& store, int i, double ux, double uy) {
    const Element* elements = store.elements();
    const Element& disc = elements[i];
    double way = kNoContact;
    for (int j = 0; j < store.pe_n(); ++j) {
        if (j == i || !elements[j].exists) continue;
        way = std::min(way, DistanceToDisc(disc.x, disc.y, disc.r, ux, uy, elements[j]));
    }
    return way;
}

}  // namespace

void DiscGrab::Grab(const ElementStore& store, WorldPoint point, std::optional<double> ms) {
    cursor_ = point;
    track_.Clear();
    if (ms) track_.Add(point, *ms);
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

void DiscGrab::MoveTo(WorldPoint cursor, std::optional<double> ms) {
    cursor_ = cursor;
    if (ms) {
        track_.Add(cursor, *ms);
    } else {
        track_.Clear();
    }
}

void DiscGrab::Release(ElementStore& store, std::optional<double> ms) {
    if (!holding()) return;
    Element& e = store.elements()[slot_];
    HandEnergyRoom room(store);
    const double before = KineticEnergy(e);
    const WorldPoint v = ms ? ThrowVelocity(e, *ms) : WorldPoint{};
    e.vx = v.x;
    e.vy = v.y;
    LimitLength(e.vx, e.vy, SafeLaunchSpeed(e));
    room.Limit(e, before);
    slot_ = kNone;
}

void DiscGrab::LetGoIfGone(const ElementStore& store) {
    if (holding() && !store.elements()[slot_].exists) slot_ = kNone;
}

WorldPoint ReachablePoint(const Element& disc, WorldPoint p) {
    const double x_reach = kBoxHalfWidth - kWallHalfThickness - disc.r;
    const double y_reach = kBoxHalfHeight - kWallHalfThickness - disc.r;
    return {std::clamp(p.x, -x_reach, x_reach), std::clamp(p.y, -y_reach, y_reach)};
}

WorldPoint DiscGrab::ThrowVelocity(const Element& disc, double ms) const {
    if (track_.empty()) return {};
    const WorldPoint from = ReachablePoint(disc, track_.At(ms - PointerTrack::kWindowMs));
    const WorldPoint to = ReachablePoint(disc, track_.At(ms));
    const double seconds = PointerTrack::kWindowMs / 1000;
    return {(to.x - from.x) / seconds, (to.y - from.y) / seconds};
}

void DiscGrab::Pull(ElementStore& store, double dt) {
    if (!holding()) return;
    Element& e = store.elements()[slot_];
    // The disc is led toward where it would just touch the walls at most, so
    // it is never pressed into one however far away the cursor is.
    const WorldPoint target = ReachablePoint(e, cursor_);

    // Free flight: this step's share of the way, as far as nothing lies
    // within the clearance along it. The disc keeps a velocity no faster
    // than a pulled disc or a launch may go and is moved the rest of the way
    // directly, so that it never holds a faster one. A bonded disc drags its
    // partners and is always pulled.
    const double wx = kTrackShare * (target.x - e.x);
    const double wy = kTrackShare * (target.y - e.y);
    const double way = std::hypot(wx, wy);
    if (e.neighbors.empty() && way > 0) {
        // The target lies in the box, so the straight way to it crosses no
        // wall. Other discs may move toward it during the step: it stops the
        // clearance short of them. Within the clearance of where it could
        // fly, it is pulled, so that it does not hover at that edge.
        const double flight = FreeWay(store, slot_, wx / way, wy / way) - kClearance;
        if (flight >= way || flight >= kClearance) {
            const double share = std::min(1.0, flight / way);
            e.vx = share * wx / dt;
            e.vy = share * wy / dt;
            LimitLength(e.vx, e.vy, std::min(SafeLaunchSpeed(e), HoldSpeed(e)));
            // The step itself moves the disc by dt times its velocity.
            e.x += share * wx - e.vx * dt;
            e.y += share * wy - e.vy * dt;
            return;
        }
    }

    // Acceleration, length / s^2.
    double ax = kPullStiffness * (target.x - e.x) - kPullDamping * e.vx;
    double ay = kPullStiffness * (target.y - e.y) - kPullDamping * e.vy;
    LimitLength(ax, ay, kSqueezeFraction * e.r * kParticleContact.kn / e.m);

    e.vx += ax * dt;
    e.vy += ay * dt;
    LimitLength(e.vx, e.vy, HoldSpeed(e));
}

}  // namespace Kornbel
