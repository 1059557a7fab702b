#include "play/hand/disc_grab.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/blocks.h"
#include "play/hand/hand_energy.h"
#include "play/hand/safe_speed.h"

namespace Kornbel {
namespace {

// Through free space the held cluster covers this share of the remaining
// way to the cursor in each step: 14 steps (0.07 s) bring it from one corner
// of the box to within 0.1 units of the other.
constexpr double kTrackShare = 0.4;
// Free flight stops this far short of any disc in its way, length: more than
// any disc in the box closes in one step (45 units/s for 5 ms is 0.23).
constexpr double kClearance = 0.5;

// Near things: spring and damper per unit mass, 100 1/s^2 pulls at 10 rad/s
// and 20 1/s damps that critically (2 * 10 rad/s).
constexpr double kPullStiffness = 100;
constexpr double kPullDamping = 20;
// The pulled discs stay below the speed that sinks one half a radius into a
// wall: 22 units/s for the discs of the box. A step of 5 ms then moves one
// 0.11 units, far less than the radius, so no contact is stepped over.
constexpr double kWallSinkFraction = 0.5;
// Along each contact of a disc of the cluster with a disc or a wall, the
// pull's force may press the two together by at most this fraction of a
// radius on a contact spring between discs, so the cluster neither passes
// through another disc nor squeezes one through a wall (five times as
// stiff).
constexpr double kSqueezeFraction = 0.4;
// Otherwise (across its contacts, and where it touches nothing) the pull may
// speed the cluster up this fast, length / s^2: from rest to the hold speed
// within a frame (0.05 s), so a disc lifted off a pile or rolling past a
// neighbour does not lag. It meets a disc no faster than the hold speed,
// and from then on presses into it within the squeeze limit.
constexpr double kLooseAcceleration = 500;

// The fastest a held disc goes, length / s.
double HoldSpeed(const Element& disc, const Physics& physics) {
    return kWallSinkFraction * WallPassingSpeed(disc, physics);
}

constexpr double kNoContact = std::numeric_limits<double>::infinity();

// How far from the box's centre, along x and along y, the centre of `disc`
// may go before it touches a wall.
WorldPoint WallReach(const Element& disc) {
    return {kBoxHalfWidth - kWallHalfThickness - disc.r,
            kBoxHalfHeight - kWallHalfThickness - disc.r};
}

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

// How far `disc` can move along the unit vector (ux, uy) before it touches
// a wall; 0 when it touches one already and moves toward it.
double DistanceToWalls(const Element& disc, double ux, double uy) {
    const WorldPoint reach = WallReach(disc);
    double way = kNoContact;
    if (ux > 0) way = std::min(way, (reach.x - disc.x) / ux);
    if (ux < 0) way = std::min(way, (-reach.x - disc.x) / ux);
    if (uy > 0) way = std::min(way, (reach.y - disc.y) / uy);
    if (uy < 0) way = std::min(way, (-reach.y - disc.y) / uy);
    return std::max(0.0, way);
}

bool InCluster(const std::vector<int>& cluster, int disc) {
    return std::find(cluster.begin(), cluster.end(), disc) != cluster.end();
}

// How far the cluster can fly along the unit vector (ux, uy): until one of
// its discs comes within the clearance of a disc outside it, or touches a
// wall.
double FlightRoom(const ElementStore& store, const std::vector<int>& cluster, double ux,
                  double uy) {
    const Element* elements = store.elements();
    double to_discs = kNoContact;
    double to_walls = kNoContact;
    for (const int i : cluster) {
        const Element& disc = elements[i];
        for (int j = 0; j < store.pe_n(); ++j) {
            if (!elements[j].exists || InCluster(cluster, j)) continue;
            to_discs =
                std::min(to_discs, DistanceToDisc(disc.x, disc.y, disc.r, ux, uy, elements[j]));
        }
        to_walls = std::min(to_walls, DistanceToWalls(disc, ux, uy));
    }
    return std::min(to_discs - kClearance, to_walls);
}

// Limits the acceleration (ax, ay) of the cluster's discs where it presses
// one of them into a wall or a disc outside the cluster that it touches:
// along each such contact's normal to `squeeze`, the rest left as it is,
// so that the cluster slides and rolls past what it touches at the pace of
// free space. Where the contacts' limits do not all hold at once, the whole
// acceleration is limited to `squeeze`.
void LimitPressing(const ElementStore& store, const std::vector<int>& cluster, double squeeze,
                   double& ax, double& ay) {
    const Element* elements = store.elements();
    std::vector<WorldPoint> normals;  // unit, from a disc of the cluster toward what it touches
    for (const int i : cluster) {
        const Element& disc = elements[i];
        const WorldPoint reach = WallReach(disc);
        if (disc.x >= reach.x) normals.push_back({1, 0});
        if (disc.x <= -reach.x) normals.push_back({-1, 0});
        if (disc.y >= reach.y) normals.push_back({0, 1});
        if (disc.y <= -reach.y) normals.push_back({0, -1});
        for (int j = 0; j < store.pe_n(); ++j) {
            const Element& other = elements[j];
            if (!other.exists || InCluster(cluster, j)) continue;
            const double wx = other.x - disc.x;
            const double wy = other.y - disc.y;
            const double distance = std::hypot(wx, wy);
            if (distance < disc.r + other.r && distance > 0) {
                normals.push_back({wx / distance, wy / distance});
            }
        }
    }
    for (const WorldPoint n : normals) {
        const double pressing = ax * n.x + ay * n.y;
        if (pressing > squeeze) {
            ax -= (pressing - squeeze) * n.x;
            ay -= (pressing - squeeze) * n.y;
        }
    }
    for (const WorldPoint n : normals) {
        if (ax * n.x + ay * n.y > squeeze * (1 + 1e-9)) {
            LimitLength(ax, ay, squeeze);
            return;
        }
    }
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
    Element* elements = store.elements();
    HandEnergyRoom room(store);
    WorldPoint v = ms ? ThrowVelocity(elements[slot_], *ms) : WorldPoint{};
    std::vector<Element*> cluster;
    double before = 0;
    for (const int i : LinkedDiscs(store.elements(), slot_)) {
        Element& disc = elements[i];
        cluster.push_back(&disc);
        before += KineticEnergy(disc);
        LimitLength(v.x, v.y, SafeLaunchSpeed(disc, store.physics()));
    }
    for (Element* disc : cluster) {
        disc->vx = v.x;
        disc->vy = v.y;
    }
    room.Limit(cluster, before);
    slot_ = kNone;
}

void DiscGrab::LetGoIfGone(const ElementStore& store) {
    if (holding() && !store.elements()[slot_].exists) slot_ = kNone;
}

WorldPoint ReachablePoint(const Element& disc, WorldPoint p) {
    const WorldPoint reach = WallReach(disc);
    return {std::clamp(p.x, -reach.x, reach.x), std::clamp(p.y, -reach.y, reach.y)};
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
    Element* elements = store.elements();
    const Element& held = elements[slot_];
    // The disc is led toward where it would just touch the walls at most, so
    // it is never pressed into one however far away the cursor is.
    const WorldPoint target = ReachablePoint(held, cursor_);
    const std::vector<int> cluster = LinkedDiscs(store.elements(), slot_);

    // Free flight: this step's share of the way, as far as nothing lies
    // along it for any disc of the cluster. They keep one velocity no
    // faster than a pulled disc or a launch may go and are moved the rest
    // of the way directly, so that none holds a faster one.
    const double wx = kTrackShare * (target.x - held.x);
    const double wy = kTrackShare * (target.y - held.y);
    const double way = std::hypot(wx, wy);
    if (way > 0) {
        // Other discs may move toward the cluster during the step: it stops
        // the clearance short of them. Within the clearance of where it
        // could fly, it is pulled, so that it does not hover at that edge.
        const double flight = FlightRoom(store, cluster, wx / way, wy / way);
        if (flight >= way || flight >= kClearance) {
            const double share = std::min(1.0, flight / way);
            double vx = share * wx / dt;
            double vy = share * wy / dt;
            for (const int i : cluster) {
                LimitLength(vx, vy,
                            std::min(SafeLaunchSpeed(elements[i], store.physics()),
                                     HoldSpeed(elements[i], store.physics())));
            }
            for (const int i : cluster) {
                Element& disc = elements[i];
                disc.vx = vx;
                disc.vy = vy;
                // The step itself moves the disc by dt times its velocity.
                disc.x += share * wx - vx * dt;
                disc.y += share * wy - vy * dt;
            }
            return;
        }
    }

    // Pulled: one acceleration, length / s^2, for every disc of the cluster,
    // from the held disc's offset and the cluster's mean velocity, so that
    // it moves as one, whatever its mass.
    double mass = 0;
    double momentum_x = 0;
    double momentum_y = 0;
    for (const int i : cluster) {
        mass += elements[i].m;
        momentum_x += elements[i].m * elements[i].vx;
        momentum_y += elements[i].m * elements[i].vy;
    }
    double ax = kPullStiffness * (target.x - held.x) - kPullDamping * momentum_x / mass;
    double ay = kPullStiffness * (target.y - held.y) - kPullDamping * momentum_y / mass;
    double squeeze = kLooseAcceleration;
    for (const int i : cluster) {
        squeeze = std::min(squeeze, kSqueezeFraction * elements[i].r *
                                        store.physics().particle_contact.kn / elements[i].m);
    }
    LimitLength(ax, ay, kLooseAcceleration);
    LimitPressing(store, cluster, squeeze, ax, ay);
    for (const int i : cluster) {
        Element& disc = elements[i];
        disc.vx += ax * dt;
        disc.vy += ay * dt;
        LimitLength(disc.vx, disc.vy, HoldSpeed(disc, store.physics()));
    }
}

}  // namespace Kornbel
