// Walls of a store that are segments or move: a segment meets a disc as its
// line does within its span and as a rounded end beyond it; a moving wall
// carries, throws and turns discs, its work counted by the ledger, and keeps
// them in however fast either goes; no disc passes through a thin segment;
// the Verlet list stays exact while walls move; and a store refuses shapes
// and motions that no wall can have.
#include "core/wall_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/blocks.h"
#include "core/constants.h"
#include "core/element_store.h"
#include "core/energy_ledger.h"
#include "core/kornbel.h"
#include "core_fixture.h"

namespace Kornbel::testing {
namespace {

// A store's steps on a CoreScene, whose discs have radius 3 and walls a half
// thickness of 0.01.
struct ShapedScene : CoreScene {
    ShapedScene(int wa_n = 4) : CoreScene(10, wa_n, 0, 0) {}

    Element& Disc(double x, double y, double vx = 0, double vy = 0) {
        Element& d = Particle(0, x, y);
        d.vx = vx;
        d.vy = vy;
        return d;
    }
    void Steps(int n) {
        for (int k = 0; k < n; ++k) CalcStep(store, kTimeStep, param);
    }
    void NoGravity() {
        Physics physics = store.physics();
        physics.gravity = 0;
        store.SetPhysics(physics);
    }
};

// A disc sliding along a floor: on a floor of half-length 10 it slides off
// past the end and falls; on a whole line it stays on.
TEST(WallShapes, DiscSlidesOffTheEndOfAFiniteFloorAndFalls) {
    struct Case {
        double half_length;
        bool falls;
    };
    for (const Case c : {Case{10, true}, Case{kWholeLine, false}}) {
        ShapedScene s;
        s.Wall(0, 0, 0, 0);
        s.store.SetWallHalfLength(s.WallSlot(0), c.half_length);
        const Element& d = s.Disc(5, 3, 20, 0);
        s.Steps(400);
        EXPECT_EQ(d.y < -5, c.falls) << "half-length " << c.half_length << ": y " << d.y;
        EXPECT_GT(d.x, 10);
    }
}

// Within its span a segment is its line, bit for bit: the same disc on a
// segment and on the whole line moves the same.
TEST(WallShapes, WithinItsSpanASegmentActsAsItsLine) {
    ShapedScene line, segment;
    for (ShapedScene* s : {&line, &segment}) {
        s->Wall(1, 0, -10, 0.3);
        s->Disc(-2, -6, 4, -3).omega = 2;
    }
    segment.store.SetWallHalfLength(segment.WallSlot(1), 50);
    line.Steps(300);
    segment.Steps(300);
    const Element& a = line.e[0];
    const Element& b = segment.e[0];
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.vx, b.vx);
    EXPECT_EQ(a.omega, b.omega);
}

// A disc flying at the end of a segment (from (0, 0) along x to 10)
// bounces off its rounded end, pushed away from the end point: straight back
// when it comes along the line, off to its own side when it comes beside it.
TEST(WallShapes, DiscBouncesOffARoundedEndAwayFromTheEndPoint) {
    struct Case {
        double offset;  // of the disc's way from the line, length
        double sign_vy;
    };
    for (const Case c : {Case{0, 0}, Case{2, 1}, Case{-2, -1}}) {
        ShapedScene s;
        s.NoGravity();
        s.Wall(0, 5, 0, 0);
        s.store.SetWallHalfLength(s.WallSlot(0), 5);
        const Element& d = s.Disc(20, c.offset, -10, 0);
        s.Steps(300);
        if (c.sign_vy == 0) {
            EXPECT_GT(d.vx, 0);
            EXPECT_GT(d.x, 13);
            EXPECT_NEAR(d.vy, 0, 1e-9);
        } else {
            EXPECT_GT(d.vy * c.sign_vy, 0.5) << "offset " << c.offset;
            EXPECT_GT(d.y * c.sign_vy, 3) << "offset " << c.offset;
        }
    }
}

// A disc at rest on a floor that moves sideways at 5 length / s is carried
// along by friction until its lowest point keeps pace with the floor.
TEST(WallShapes, FloorMovingSidewaysCarriesADisc) {
    ShapedScene s;
    s.Wall(0, 0, 0, 0);
    s.store.SetWallMotion(s.WallSlot(0), WallMotion{.vx = 5});
    const Element& d = s.Disc(0, 2.99);
    s.Steps(400);
    // Its lowest point goes with the floor, rolling it along.
    EXPECT_NEAR(d.vx + d.omega * d.r, 5, 1);
    EXPECT_GT(d.vx, 0.3);
    EXPECT_GT(d.x, 0.5);
    EXPECT_NEAR(s.e[s.WallSlot(0)].x, 5 * 400 * kTimeStep, 1e-9);
}

// The energy of the disc and of its contacts with the walls.
double DiscAndContactsEnergy(const ShapedScene& s) {
    const Element& d = s.e[0];
    double energy = DiscEnergy(d, s.store.physics().gravity);
    for (int j = s.store.wall_start(); j < s.History(); ++j) {
        energy += ContactEnergy(d.spring_n[j], d.spring_t[j], s.store.physics().wall_contact);
    }
    return energy;
}

// A floor shaken up and down as A sin(2 pi f t) with Gamma = A (2 pi f)^2 / g:
// at Gamma = 3 it throws a disc up off it, at 0.5 it does not. Either way the
// floor's pose is the motion's at each step's time, and the ledger, with the
// floor's work, closes the disc's energy; keeping it changes no result.
TEST(WallShapes, ShakenFloorThrowsADiscAndTheLedgerCountsItsWork) {
    struct Case {
        double gamma;
        bool thrown;
    };
    const double f = 1;  // 1 / s
    for (const Case c : {Case{3, true}, Case{0.5, false}}) {
        ShapedScene s, plain;
        const double amplitude = c.gamma * kGravity / ((kFullTurn * f) * (kFullTurn * f));
        for (ShapedScene* scene : {&s, &plain}) {
            scene->Wall(0, 0, 0, 0);
            scene->store.SetWallMotion(scene->WallSlot(0),
                                       WallMotion{.amplitude_y = amplitude, .frequency = f});
            scene->Disc(0, 3 - 0.044);
            scene->Steps(20);  // settled on the floor
        }
        const Element& d = s.e[0];
        s.store.StartLedger();
        const double start = DiscAndContactsEnergy(s);
        double highest_gap = -1;
        double largest = start;
        const Element& floor = s.e[s.WallSlot(0)];
        for (int step = 20; step < 800; ++step) {
            s.Steps(1);
            plain.Steps(1);
            ASSERT_EQ(d.y, plain.e[0].y) << "step " << step;
            ASSERT_EQ(d.omega, plain.e[0].omega) << "step " << step;
            const double t = (step + 1) * kTimeStep;
            ASSERT_NEAR(floor.y, amplitude * std::sin(kFullTurn * f * t), 1e-9) << "step " << step;
            highest_gap = std::max(highest_gap, d.y - d.r - floor.y - floor.r);
            largest = std::max(largest, DiscAndContactsEnergy(s));
        }
        EXPECT_EQ(highest_gap > 0.1, c.thrown) << "Gamma " << c.gamma << ": gap " << highest_gap;
        const EnergyLedger& ledger = *s.store.ledger();
        EXPECT_NE(ledger.wall_work, 0);
        const double balance = DiscAndContactsEnergy(s) + ledger.TakenOut() - ledger.PutIn();
        EXPECT_NEAR(balance, start, 0.03 * largest) << "Gamma " << c.gamma;
    }
}

// A closed drum of kDrumSegments segments round (0, 0), radius kDrumRadius,
// each with `motion`.
constexpr int kDrumSegments = 60;
constexpr double kDrumRadius = 30;
void BuildDrum(ShapedScene& s, const WallMotion& motion) {
    const double half_turn = kFullTurn / (2 * kDrumSegments);
    const double half_length = kDrumRadius * std::sin(half_turn) * 1.01;
    const double reach = kDrumRadius * std::cos(half_turn);
    for (int w = 0; w < kDrumSegments; ++w) {
        // The chord's middle, the segment along the circle's tangent there.
        const double angle = kFullTurn * w / kDrumSegments;
        s.Wall(w, reach * std::cos(angle), reach * std::sin(angle), angle + kFullTurn / 4);
        s.store.SetWallHalfLength(s.WallSlot(w), half_length);
        s.store.SetWallMotion(s.WallSlot(w), motion);
    }
}

// The drum turning slowly counterclockwise: a disc at its bottom is carried
// up its rising side and set rolling at the pace of the drum's rim, and
// stays inside.
TEST(WallShapes, TurningDrumCarriesADiscUpItsSide) {
    ShapedScene s(kDrumSegments);
    BuildDrum(s, WallMotion{.omega = 0.5});
    const Element& d = s.Disc(0, -kDrumRadius + 3);
    double rising_side = 0;
    for (int step = 0; step < 1000; ++step) {
        s.Steps(1);
        rising_side = std::max(rising_side, d.x);
        ASSERT_LT(std::hypot(d.x, d.y), kDrumRadius) << "step " << step;
    }
    EXPECT_GT(rising_side, 1.5);
    EXPECT_NEAR(d.omega * d.r, 0.5 * kDrumRadius, 0.15 * 0.5 * kDrumRadius);
}

// Whether every disc's centre lies on the side of every wall line that the
// middle of the walls' centres lies on: within a closed convex ring of walls.
bool EveryDiscWithin(const ShapedScene& s) {
    const Element* e = s.store.elements();
    double mx = 0, my = 0;
    for (int w = 0; w < s.store.wa_n(); ++w) {
        mx += e[s.WallSlot(w)].x / s.store.wa_n();
        my += e[s.WallSlot(w)].y / s.store.wa_n();
    }
    for (int w = 0; w < s.store.wa_n(); ++w) {
        const WallLine line = LineOf(e[s.WallSlot(w)]);
        for (int i = 0; i < s.store.pe_n(); ++i) {
            if (e[i].exists &&
                OnNegativeSide(line, e[i].x, e[i].y) != OnNegativeSide(line, mx, my)) {
                return false;
            }
        }
    }
    return true;
}

// Walls that move keep every disc in, however fast the discs fly and the
// walls go: a box shaken up and sideways by 12 and 3 at a quarter hertz, its
// discs flung at 50 and at 800 length / s, and a drum turning at 5 and 20
// rad / s (its rim at 150 and 600 length / s). A disc pressed onto a wall
// that then moves past its centre goes along with the wall.
TEST(WallShapes, WallsThatMoveKeepEveryDiscIn) {
    const struct {
        const char* name;
        bool drum;
        double speed;  // the discs' at the start, or the drum's spin
    } cases[] = {
        {"shaken box, discs at 50", false, 50},
        {"shaken box, discs at 800", false, 800},
        {"drum at 5 rad/s", true, 5},
        {"drum at 20 rad/s", true, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShapedScene s(c.drum ? kDrumSegments : kBoxWallCount);
        if (c.drum) {
            BuildDrum(s, WallMotion{.omega = c.speed});
        } else {
            PlaceBoxWalls(s.store.elements(), s.store.pe_n(), s.store.wa_n());
            const WallMotion shake{.amplitude_x = 3, .amplitude_y = 12, .frequency = 0.25};
            for (int w = 0; w < kBoxWallCount; ++w) s.store.SetWallMotion(s.WallSlot(w), shake);
        }
        for (int i = 0; i < s.store.pe_n(); ++i) {
            Element& d = s.Particle(i, -13.5 + 3 * i, -10 + (i % 3) * 7);
            if (!c.drum) {
                d.vx = c.speed * std::cos(0.7 * i);
                d.vy = c.speed * std::sin(0.7 * i);
            }
        }
        for (int step = 1; step <= 8000; ++step) {
            s.Steps(1);
            ASSERT_TRUE(EveryDiscWithin(s)) << "step " << step;
        }
    }
}

// Whether the way from (x0, y0) to (x, y) crosses the segment of `wall`
// with half-length `half_length`.
bool CrossesSegment(const Element& wall, double half_length, double x0, double y0, double x,
                    double y) {
    const WallLine line = LineOf(wall);
    if (OnNegativeSide(line, x0, y0) == OnNegativeSide(line, x, y)) return false;
    const double d0 = line.DistanceOf(x0, y0);
    const double s = d0 / (d0 - line.DistanceOf(x, y));
    const double along = (x0 + s * (x - x0) - wall.x) * std::cos(wall.theta) +
                         (y0 + s * (y - y0) - wall.y) * std::sin(wall.theta);
    return std::fabs(along) <= half_length;
}

// However fast a disc flies at a thin segment, upright or slanted, it never
// goes through it (it may slide along it and off its end).
TEST(WallShapes, NoDiscPassesThroughAThinSegment) {
    for (const double speed : {50.0, 500.0, 5000.0, 50000.0}) {
        for (const double slant : {0.0, 0.7}) {
            ShapedScene s;
            s.NoGravity();
            const Element& wall = s.Wall(0, 0, 0, kFullTurn / 4 + slant);
            s.store.SetWallHalfLength(s.WallSlot(0), 10);
            const Element& d = s.Disc(-5, 1, speed, 0);
            for (int step = 0; step < 100; ++step) {
                const double x0 = d.x, y0 = d.y;
                s.Steps(1);
                ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.vx));
                ASSERT_FALSE(CrossesSegment(wall, 10, x0, y0, d.x, d.y))
                    << "speed " << speed << ", slant " << slant << ", step " << step;
            }
        }
    }
}

// The Verlet list kept from step to step while walls turn and shake gives
// exactly what lists built anew every step give.
TEST(WallShapes, MovingWallsKeepTheListExact) {
    ShapedScene kept(kDrumSegments), fresh(kDrumSegments);
    for (ShapedScene* s : {&kept, &fresh}) {
        BuildDrum(*s, WallMotion{.omega = 0.5, .amplitude_y = 0.05, .frequency = 0.5});
        // Discs settled along the bottom, which rarely move far enough to
        // have the particle pairs listed again.
        for (int i = 0; i < 6; ++i) {
            const double r = 1 + 0.2 * i;
            const double angle = -kFullTurn / 4 + 0.25 * (i - 2.5);
            InitElement(s->e, i, s->History(), true, r, (kDrumRadius - r) * std::cos(angle),
                        (kDrumRadius - r) * std::sin(angle), 0, 0, 0, 0);
        }
    }
    for (int step = 0; step < 1000; ++step) {
        fresh.store.NoteHistoryWritten();
        kept.Steps(1);
        fresh.Steps(1);
        for (int i = 0; i < 6; ++i) {
            ASSERT_EQ(kept.e[i].x, fresh.e[i].x) << "step " << step << ", disc " << i;
            ASSERT_EQ(kept.e[i].vy, fresh.e[i].vy) << "step " << step << ", disc " << i;
        }
    }
}

// Shapes and motions no wall can have are refused, and nothing changes.
TEST(WallShapes, RefusesHalfLengthsAndMotionsNoWallCanHave) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    ShapedScene s;
    s.Wall(0, 1, 2, 0.5);
    const int slot = s.WallSlot(0);
    for (const double half_length : {0.0, -1.0, kNan, -kInf}) {
        EXPECT_THROW(s.store.SetWallHalfLength(slot, half_length), std::invalid_argument)
            << half_length;
    }
    for (const WallMotion& motion :
         {WallMotion{.omega = kNan}, WallMotion{.vx = kInf}, WallMotion{.frequency = kNan},
          WallMotion{.pivot_x = -kInf}, WallMotion{.amplitude_y = kInf}}) {
        EXPECT_THROW(s.store.SetWallMotion(slot, motion), std::invalid_argument);
    }
    EXPECT_FALSE(s.store.wall_shapes().shaped());
    EXPECT_EQ(s.e[slot].x, 1);
    EXPECT_EQ(s.e[slot].theta, 0.5);
}

}  // namespace
}  // namespace Kornbel::testing
