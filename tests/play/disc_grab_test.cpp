#include "play/hand/disc_grab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core_fixture.h"
#include "invariants.h"
#include "play/hand/pointer_track.h"
#include "play/hand/safe_speed.h"
#include "play/state/state_hash.h"

namespace Kornbel {
namespace {

using testing::CoreScene;

constexpr double kDt = kTimeStep;

// A box of four walls with a few discs resting on nothing in particular.
class GrabTest : public ::testing::Test {
protected:
    GrabTest() {
        for (int w = 0; w < 4; ++w) {
            s.Wall(w, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta);
        }
        s.Particle(0, -10, -40);
        s.Particle(1, -8, -40);  // overlaps 0 and lies over it in the picture
        s.Particle(2, 10, -40);
    }

    // Time steps with the pull before and the check after each, as a frame runs them.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            grab.Pull(s.store, kDt);
            s.Step(kDt);
            grab.LetGoIfGone(s.store);
        }
    }
    bool AllDiscsInBox() const {
        for (int i = 0; i < s.store.pe_n(); ++i) {
            const Element& e = s.e[i];
            if (e.exists && !InsideBox({e.x, e.y})) return false;
        }
        return true;
    }

    CoreScene s;
    DiscGrab grab;
};

TEST_F(GrabTest, GrabTakesTheTopmostDiscUnderTheCursor) {
    const struct {
        WorldPoint at;
        int slot;  // -1: nothing held
    } cases[] = {
        {{-12, -40}, 0}, {{-9, -40}, 1},     {{-5.5, -40}, 1}, {{10, -37}, 2},
        {{0, 0}, -1},    {{-10, -43.5}, -1}, {{25, -40}, -1},
    };
    for (const auto& c : cases) {
        DiscGrab g;
        g.Grab(s.store, c.at, 0.0);
        EXPECT_EQ(g.holding() ? g.slot() : -1, c.slot) << c.at.x << ", " << c.at.y;
    }
}

// Held, the disc follows the cursor; released, it falls back.
TEST_F(GrabTest, HeldDiscFollowsTheCursorUntilReleased) {
    grab.Grab(s.store, {10, -40}, 0.0);
    grab.MoveTo({10, 0}, 10.0);
    Steps(600);
    EXPECT_NEAR(s.e[2].x, 10, 0.5);
    EXPECT_NEAR(s.e[2].y, 0, 0.5);

    grab.Release(s.store, 3000.0);  // held still: let go at rest
    Steps(600);
    EXPECT_LT(s.e[2].y, -40);
}

// Dragged far outside the box at full pull, the disc runs into the wall at
// its speed limit and stays inside; so do the discs it pushes.
TEST_F(GrabTest, PullNeverTakesADiscThroughAWall) {
    grab.Grab(s.store, {-8, -40}, 0.0);
    ASSERT_TRUE(grab.holding());
    const WorldPoint far_away[] = {{1e6, -40}, {-1e6, 0}, {0, 1e6}, {0, -1e6}, {1e6, 1e6}};
    for (const WorldPoint& cursor : far_away) {
        grab.MoveTo(cursor, 0.0);
        double top_speed = 0;
        for (int i = 0; i < 800; ++i) {
            Steps(1);
            top_speed = std::max(top_speed, std::hypot(s.e[1].vx, s.e[1].vy));
            ASSERT_TRUE(AllDiscsInBox()) << cursor.x << ", " << cursor.y << " step " << i;
        }
        EXPECT_LT(top_speed, 25) << cursor.x << ", " << cursor.y;
    }
    EXPECT_TRUE(grab.holding());
}

// A held disc that bursts is let go at once; the disc that later takes its
// slot is not held.
TEST_F(GrabTest, BurstOfTheHeldDiscEndsTheGrab) {
    grab.Grab(s.store, {10, -40}, 0.0);
    grab.MoveTo({0, 0}, 0.0);
    BurstCluster(s.e, 2, s.store.bomb_start(), s.store.bomb_start() + s.store.bomb_n());
    grab.LetGoIfGone(s.store);
    EXPECT_FALSE(grab.holding());

    AddParticle(s.e, 0, s.store.pe_n(), s.store.wa_n());
    AddParticle(s.e, 0, s.store.pe_n(), s.store.wa_n());
    AddParticle(s.e, 0, s.store.pe_n(), s.store.wa_n());  // slot 2 again
    ASSERT_TRUE(s.e[2].exists);
    Steps(1);
    EXPECT_EQ(s.e[2].vx, 0);  // no pull toward (0, 0)
}

// Discs of distinct kinds (so none bond) in rows on the floor, settled.
void SettledPile(CoreScene& s, int discs) {
    for (int w = 0; w < 4; ++w) s.Wall(w, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta);
    for (int i = 0; i < discs; ++i) {
        s.Particle(i, -15 + 6 * (i % 6) + (i / 6 % 2), -41.9 + 6.1 * (i / 6), 100 + i);
    }
    for (int k = 0; k < 600; ++k) s.Step(kDt);
}

// Across an empty box the held disc reaches a cursor that jumped there
// within 0.15 s, from every corner and side to the far one.
TEST(GrabTracking, DiscReachesTheCursorAcrossTheBoxWithinAFewSteps) {
    const struct {
        WorldPoint from, to;
    } moves[] = {
        {{-17, -42}, {17, 42}}, {{17, 42}, {-17, -42}},  {{-17, 0}, {17, 0}},
        {{0, -42}, {0, 42}},    {{0, 42}, {0, -42}},     {{-17, 42}, {17, -42}},
        {{-5, -10}, {6, 13}},   {{17, -42}, {1e6, 1e6}},  // far outside: to the corner
    };
    for (const auto& move : moves) {
        CoreScene s;
        for (int w = 0; w < 4; ++w) s.Wall(w, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta);
        s.Particle(0, move.from.x, move.from.y);
        DiscGrab grab;
        grab.Grab(s.store, move.from, 0.0);
        ASSERT_TRUE(grab.holding());
        grab.MoveTo(move.to, 0.0);
        const WorldPoint target{std::clamp(move.to.x, -16.99, 16.99),
                                std::clamp(move.to.y, -41.99, 41.99)};
        int steps = 0;
        while (std::hypot(s.e[0].x - target.x, s.e[0].y - target.y) > 0.1 && steps < 200) {
            grab.Pull(s.store, kDt);
            s.Step(kDt);
            ++steps;
        }
        EXPECT_LE(steps * kDt, 0.15) << move.to.x << ", " << move.to.y;
        // And it stays there.
        for (int k = 0; k < 20; ++k) {
            grab.Pull(s.store, kDt);
            s.Step(kDt);
        }
        EXPECT_NEAR(s.e[0].x, target.x, 0.1);
        EXPECT_NEAR(s.e[0].y, target.y, 0.1);
    }
}

// Steps, the held disc pulled before each, until it lies within 0.1 of
// `target` (as the hand leads it there), at most one second; the world time
// taken, s.
double TimeToReach(CoreScene& s, DiscGrab& grab, WorldPoint target) {
    const Element& held = s.e[grab.slot()];
    target = ReachablePoint(held, target);
    int steps = 0;
    while (std::hypot(held.x - target.x, held.y - target.y) > 0.1 && steps * kDt < 1) {
        grab.Pull(s.store, kDt);
        s.Step(kDt);
        ++steps;
    }
    return steps * kDt;
}

// A disc taken from the top of a pile reaches a pointer 30 units away, up
// or up and aside, within a second, though the discs beside it lie along
// its way at first.
TEST(GrabTracking, DiscTakenFromTheTopOfAPileReachesThePointerWithinASecond) {
    for (int top = 18; top < 24; ++top) {  // the top row
        for (const double degrees : {90.0, 60.0, 120.0, 45.0, 135.0}) {
            CoreScene s(40);
            SettledPile(s, 24);
            const Element& disc = s.e[top];
            DiscGrab grab;
            grab.Grab(s.store, {disc.x, disc.y}, 0.0);
            ASSERT_EQ(grab.slot(), top);
            const double angle = degrees * kPi / 180;
            const WorldPoint pointer{disc.x + 30 * std::cos(angle), disc.y + 30 * std::sin(angle)};
            grab.MoveTo(pointer, 10.0);
            EXPECT_LT(TimeToReach(s, grab, pointer), 1) << "disc " << top << ", " << degrees << "°";
        }
    }
}

// Discs of one kind laid on a settled pile in a row, each bonded to the
// next: a glued cluster of `size`, in slots 24 onward.
void ClusterOnAPile(CoreScene& s, int size) {
    SettledPile(s, 24);
    for (int k = 0; k < size; ++k) s.Particle(24 + k, -6 + 6 * k, -12, 7);
    for (int k = 0; k + 1 < size; ++k) s.Bond(24 + k, 25 + k, 1, 0);
    for (int k = 0; k < 400; ++k) s.Step(kDt);
}

// A disc of a glued cluster brings the cluster with it: taken by any of its
// discs from the top of a pile, it reaches a pointer 30 units above within
// a second, every disc of it along, no bond broken.
TEST(GrabCluster, GluedClusterComesAlongAsOneAtTheHandsPace) {
    const struct {
        int size;
        int held;   // of the cluster's discs, from the left
        double dx;  // of the pointer from straight above
    } cases[] = {{2, 0, 0}, {2, 1, 6}, {3, 0, 0}, {3, 1, -8}, {3, 2, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cluster of " << c.size << ", disc " << c.held);
        CoreScene s(40);
        ClusterOnAPile(s, c.size);
        ASSERT_EQ(s.e[24].cluster_size, c.size);
        const int slot = 24 + c.held;
        DiscGrab grab;
        grab.Grab(s.store, {s.e[slot].x, s.e[slot].y}, 0.0);
        ASSERT_EQ(grab.slot(), slot);
        double lowest = INFINITY;
        for (int k = 0; k < c.size; ++k) lowest = std::min(lowest, s.e[24 + k].y);
        const WorldPoint pointer{s.e[slot].x + c.dx, s.e[slot].y + 30};
        grab.MoveTo(pointer, 10.0);
        EXPECT_LT(TimeToReach(s, grab, pointer), 1);
        for (int k = 0; k < c.size; ++k) {
            const Element& disc = s.e[24 + k];
            ASSERT_TRUE(disc.exists);
            EXPECT_EQ(disc.cluster_size, c.size);
            EXPECT_GT(disc.y, lowest + 25) << "disc " << k << " left behind";
            EXPECT_LT(std::hypot(disc.x - s.e[slot].x, disc.y - s.e[slot].y), 6.5 * c.size)
                << "disc " << k << " pulled away";
        }
    }
}

// Let go, the cluster flies on as one, every disc with the pointer's
// velocity.
TEST(GrabCluster, ReleaseThrowsTheClusterAsOne) {
    CoreScene s(40);
    ClusterOnAPile(s, 3);
    const WorldPoint at{s.e[25].x, s.e[25].y};
    DiscGrab grab;
    grab.Grab(s.store, at, 0.0);
    grab.MoveTo({at.x - 0.5, at.y + 1}, PointerTrack::kWindowMs);  // 10 and 20 units/s
    grab.Release(s.store, PointerTrack::kWindowMs);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(s.e[24 + k].vx, -10, 1e-9) << "disc " << k;
        EXPECT_NEAR(s.e[24 + k].vy, 20, 1e-9) << "disc " << k;
    }
}

// Swept fast through and around a settled pile, one jump of the cursor per
// frame, the held disc never goes through another disc or a wall, and no
// disc leaves the box.
TEST(GrabTracking, FastSweepsPassNoDiscAndNoWall) {
    const struct {
        WorldPoint from, to;
        double speed;  // of the cursor, length / s
    } sweeps[] = {
        {{-17, 30}, {17, -42}, 300},  {{17, -42}, {-17, -42}, 2000}, {{0, 40}, {0, -60}, 1000},
        {{-30, -30}, {30, -30}, 500}, {{17, 0}, {-17, -40}, 100},    {{-17, -42}, {17, 42}, 5000},
    };
    for (const auto& sweep : sweeps) {
        CoreScene s(40);
        SettledPile(s, 30);
        s.Particle(30, -17, 40, 130);  // the held disc, above the pile
        DiscGrab grab;
        grab.Grab(s.store, {-17, 40}, 0.0);
        grab.MoveTo(sweep.from, 0.0);
        const double length = std::hypot(sweep.to.x - sweep.from.x, sweep.to.y - sweep.from.y);
        const int frames = static_cast<int>(length / (sweep.speed * 10 * kDt)) + 1;
        for (int frame = 0; frame <= frames + 20; ++frame) {
            const double t = std::min(1.0, double(frame) / frames);
            grab.MoveTo({sweep.from.x + t * (sweep.to.x - sweep.from.x),
                         sweep.from.y + t * (sweep.to.y - sweep.from.y)},
                        frame * 50.0);
            for (int k = 0; k < 10; ++k) {
                grab.Pull(s.store, kDt);
                s.Step(kDt);
                const Element& held = s.e[30];
                for (int j = 0; j < 30; ++j) {
                    // Overlapping by less than a radius: not passed through.
                    ASSERT_GT(std::hypot(held.x - s.e[j].x, held.y - s.e[j].y), 3.0)
                        << "sweep to " << sweep.to.x << ", " << sweep.to.y << " disc " << j;
                }
                ASSERT_TRUE(testing::AllParticlesInBox(s.store))
                    << "sweep to " << sweep.to.x << ", " << sweep.to.y;
            }
        }
    }
}

// A flick: the pointer moves at `early` and then, over the last window
// before it stops, at `late` (length / s), with an event every `period_ms`;
// it stops at (0, -20) at time 0 and is let go `still_ms` later. The held
// disc, taken where the pointer starts (or as near as it can be), follows
// it, a time step per 5 ms of the pointer's clock. Returns the disc as
// thrown.
Element Flick(WorldPoint early, WorldPoint late, double period_ms, double still_ms) {
    CoreScene s;
    for (int w = 0; w < 4; ++w) s.Wall(w, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta);
    const double window = PointerTrack::kWindowMs;
    const auto pointer = [&](double ms) {  // ms <= 0
        const double late_ms = std::max(ms, -window);
        const double early_ms = std::min(0.0, ms + window);
        return WorldPoint{(late.x * late_ms + early.x * early_ms) / 1000,
                          -20 + (late.y * late_ms + early.y * early_ms) / 1000};
    };
    constexpr double kStartMs = -400;
    Element& disc = s.Particle(0, 0, 0);
    const WorldPoint start = ReachablePoint(disc, pointer(kStartMs));
    disc.x = start.x;
    disc.y = start.y;
    DiscGrab grab;
    grab.Grab(s.store, start, kStartMs);
    int events = 1;
    for (double ms = kStartMs + 5; ms <= still_ms; ms += 5) {
        for (double event = kStartMs + events * period_ms; event <= std::min(ms, 0.0);
             event = kStartMs + ++events * period_ms) {
            grab.MoveTo(pointer(event), event);
        }
        grab.Pull(s.store, kDt);
        s.Step(kDt);
    }
    grab.Release(s.store, still_ms);
    EXPECT_FALSE(grab.holding());
    return s.e[0];
}

// Let go, the disc flies on with the pointer's velocity over its last 50 ms,
// however often the pointer reported: a soft flick throws softly, a hard
// one hard but no faster than a launch may go, and a pointer held still
// lets go at rest.
TEST(GrabThrow, ReleaseThrowsWithThePointersLastVelocityWithinTheLimit) {
    const struct {
        const char* name;
        WorldPoint early, late;  // length / s
        double period_ms;
        double still_ms;
        bool at_rest;
    } flicks[] = {
        {"held still", {0, 0}, {0, 0}, 10, 0, true},
        {"a soft flick", {5, 0}, {5, 0}, 16, 0, false},
        {"a soft flick reported every millisecond", {5, 0}, {5, 0}, 1, 0, false},
        {"a slow flick up and back", {-6, 8}, {-6, 8}, 8, 0, false},
        {"a brisk flick up", {0, 30}, {0, 30}, 16, 0, false},
        {"a hard flick", {500, 0}, {500, 0}, 16, 0, false},
        {"a hard flick down and back", {-300, -300}, {-300, -300}, 4, 0, false},
        {"a slow drag ending in a brisk flick", {2, 0}, {-25, 10}, 10, 0, false},
        {"a hard drag that slows to a soft end", {300, 0}, {4, -3}, 10, 0, false},
        {"a hard flick held still before the release", {300, 300}, {300, 300}, 16, 60, true},
    };
    for (const auto& f : flicks) {
        SCOPED_TRACE(f.name);
        const Element disc = Flick(f.early, f.late, f.period_ms, f.still_ms);
        const double speed = std::hypot(disc.vx, disc.vy);
        if (f.at_rest) {
            EXPECT_EQ(speed, 0);
            continue;
        }
        const double pointer_speed = std::hypot(f.late.x, f.late.y);
        EXPECT_NEAR(speed, std::min(pointer_speed, SafeLaunchSpeed(disc, kSpecifiedPhysics)),
                    1e-9 * pointer_speed);
        // Along the pointer's way.
        EXPECT_NEAR((disc.vx * f.late.y - disc.vy * f.late.x) / pointer_speed, 0, 1e-6);
        EXPECT_GT(disc.vx * f.late.x + disc.vy * f.late.y, 0);
    }
    // The harder the flick, the faster the throw, up to the limit.
    double last = 0;
    for (const double speed : {1.0, 3.0, 10.0, 20.0, 30.0}) {
        const double thrown = Flick({}, {0, speed}, 16, 0).vy;
        EXPECT_GT(thrown, last) << speed;
        last = thrown;
    }
}

// Thrown at the limit from anywhere, in any direction, at the walls or into
// a pile, no disc leaves the box.
TEST(GrabThrow, ThrowsAtTheLimitStayInTheBox) {
    const WorldPoint from[] = {{0, 42}, {-17, 42}, {16, 20}, {0, 0}, {-17, -10}, {10, -15}};
    for (const WorldPoint start : from) {
        for (int direction = 0; direction < 8; ++direction) {
            CoreScene s(40);
            SettledPile(s, 24);
            s.Particle(30, start.x, start.y, 130);
            const double angle = direction * kPi / 4;
            const double limit = SafeLaunchSpeed(s.e[30], kSpecifiedPhysics);
            s.e[30].vx = limit * std::cos(angle);
            s.e[30].vy = limit * std::sin(angle);
            for (int k = 0; k < 1000; ++k) {
                s.Step(kDt);
                ASSERT_TRUE(testing::AllParticlesInBox(s.store))
                    << start.x << ", " << start.y << " direction " << direction << " step " << k;
            }
        }
    }
}

// The same moves at the same steps give the same bits.
TEST(GrabTracking, SameInputGivesTheSameBits) {
    const auto run = [] {
        CoreScene s(40);
        SettledPile(s, 24);
        DiscGrab grab;
        grab.Grab(s.store, {s.e[20].x, s.e[20].y}, 0.0);
        for (int frame = 0; frame < 60; ++frame) {
            grab.MoveTo({17 * std::sin(frame * 0.3), 20 * std::cos(frame * 0.2)}, frame * 50.0);
            if (frame == 45) grab.Release(s.store, frame * 50.0 + 10);
            for (int k = 0; k < 10; ++k) {
                grab.Pull(s.store, kDt);
                s.Step(kDt);
            }
        }
        return HashStore(s.store);
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace Kornbel
