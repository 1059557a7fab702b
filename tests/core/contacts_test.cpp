#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.h"
#include "invariants.h"

namespace Kornbel::testing {
namespace {

constexpr double kGravity = 9.80665;

TEST(CalcContacts, ExactTouchingDistanceCountsAsApart) {
    CoreScene s;
    Element& p = s.Particle(0, 0, 0);
    s.Particle(1, 6, 0);  // r + r == d
    p.spring_n[1] = 4;
    p.spring_t[1] = 2;
    Element& wall = s.Wall(3, 0, -45, 0);  // floor
    wall.r = 1;
    const int floor = s.WallSlot(3);
    Element& above = s.Particle(2, 30, -41);  // exactly r + wall r above the floor
    above.spring_n[floor] = 7;
    s.Bomb(0, 30, -50, 6);  // exactly r + blast radius below `above`... apart
    s.Contacts();
    EXPECT_EQ(p.spring_n[1], 0);
    EXPECT_EQ(p.spring_t[1], 0);
    EXPECT_EQ(p.fx, 0);
    EXPECT_EQ(above.spring_n[floor], 0);
    EXPECT_EQ(above.fx, 0);
    EXPECT_EQ(above.fy, -kGravity * above.m);
}

TEST(CalcContacts, PairOfFixedParticlesIsNotExamined) {
    CoreScene s;
    Element& p = s.Particle(0, 0, 0);
    Element& q = s.Particle(1, 4, 0);
    p.movable = q.movable = false;
    p.spring_n[1] = 9;
    s.Contacts();
    EXPECT_EQ(p.spring_n[1], 9);
    EXPECT_EQ(p.fx, 0);
    EXPECT_EQ(p.fy, 0);  // no gravity either
    q.x = 40;            // apart, still not examined
    s.Contacts();
    EXPECT_EQ(p.spring_n[1], 9);
}

TEST(CalcContacts, WallNormalPointsTowardTheLineAndLineIsInfinite) {
    CoreScene s;
    s.Wall(3, 0, -45, 0);
    const int floor = s.WallSlot(3);
    Element& on_line = s.Particle(0, 0, -45);
    Element& far_out = s.Particle(1, 500, -43);  // far beyond any drawn wall
    on_line.movable = far_out.movable = false;
    on_line.spring_n[floor] = 10;
    far_out.spring_n[floor] = 10;
    s.Contacts();
    // Centre on the line: normal (-sin theta, cos theta) = (0, 1), so the
    // pressing force pushes the particle along -y.
    EXPECT_EQ(on_line.fy, -10);
    EXPECT_EQ(on_line.fx, 0);
    // Above the floor the normal points down and the push is upward.
    EXPECT_EQ(far_out.fy, 10);
}

TEST(CalcContacts, BombPushIsFixedAndAddsUp) {
    struct Case {
        double x;
        int bombs;
        double push;
    } const cases[] = {
        {8.9, 1, 100000},  // barely inside the blast
        {1, 1, 100000},    // deep inside
        {1, 2, 200000},    // two blasts push twice
        {9, 1, 0},         // exactly at blast radius plus own radius
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CoreScene s;
        Element& p = s.Particle(0, c.x, 0);
        for (int b = 0; b < c.bombs; ++b) s.Bomb(b, 0, 0, 6);
        s.Contacts();
        EXPECT_EQ(p.fx, c.push);
        EXPECT_EQ(p.torque, 0);
    }
    CoreScene s;
    Element& fixed = s.Particle(0, 1, 0);
    fixed.movable = false;
    s.Bomb(0, 0, 0);
    s.Contacts();
    EXPECT_EQ(fixed.fx, 0);
}

TEST(CalcContacts, CoincidentCentresAreLeftAlone) {
    CoreScene s;
    Element& p = s.Particle(0, 2, 3, 1);
    Element& q = s.Particle(1, 2, 3, 1);
    p.spring_n[1] = 5;
    s.Bomb(0, 2, 3);
    s.Contacts();
    EXPECT_EQ(p.spring_n[1], 5);
    EXPECT_EQ(p.fx, 0);
    EXPECT_EQ(q.fx, 0);
    EXPECT_TRUE(std::isfinite(p.fy));
    EXPECT_EQ(p.fy, -kGravity * p.m);
    EXPECT_TRUE(p.neighbors.empty());
    EXPECT_EQ(s.Glues(), 0);
}

TEST(CalcContacts, TouchingSameTypeBondsAndBondPullsFromNextStep) {
    CoreScene s;
    Element& p = s.Particle(0, 0, 0, 2);
    Element& q = s.Particle(1, 5, 0, 2);
    Element& other = s.Particle(2, 0, 5, 3);  // other kind: contact, no bond
    s.Step();
    EXPECT_EQ(p.neighbors, std::vector<int>{1});
    EXPECT_EQ(q.cluster_id, p.cluster_id);
    EXPECT_TRUE(other.neighbors.empty());
    const Element& g = s.Glue(0);
    ASSERT_TRUE(g.exists);
    // Measured at the end of the step: anchors 0.7 r from each centre.
    EXPECT_NEAR(g.r, std::hypot(q.x - p.x, q.y - p.y) - 4.2, 0.1);
    EXPECT_NEAR(std::hypot(g.glue_nx, g.glue_ny), 1, 1e-12);
}

// A particle that bursts during its own work must not be bonded afterwards:
// its slot is free, and a live disc holding its index would later be burst
// along with whatever new disc takes that slot.
TEST(CalcContacts, ParticleRemovedInItsOwnWorkBondsNoMore) {
    CoreScene s;
    Element& i = s.Particle(0, 0, 0);
    s.Particle(1, 5, 0);  // chain 1-2-3, touched by i: 1 + 3 bursts
    s.Particle(2, 10, 0);
    s.Particle(3, 15, 0);
    s.Bond(1, 2, 1, 0);
    s.Bond(2, 3, 1, 0);
    Element& late = s.Particle(4, 0, 5);  // single of the same kind, touched next
    s.Step();

    EXPECT_FALSE(i.exists);
    EXPECT_TRUE(late.exists);
    EXPECT_TRUE(late.neighbors.empty());
    EXPECT_EQ(late.cluster_size, 1);
    EXPECT_EQ(s.Glues(), 0);
    EXPECT_EQ(s.Bombs(), 4);
    EXPECT_EQ(CheckInvariants(s.store), "");
    // The blast left at the burst particle's centre pushes the survivor away.
    EXPECT_GT(late.vy, 0);

    // A new disc in the freed slot is unrelated to the survivor.
    InitElement(s.e, 0, s.History(), true, 3, 0, 0, 0, 0, 0, 0);
    s.e[0].cluster_id = 5000;
    s.Step();
    EXPECT_TRUE(late.exists);
    EXPECT_EQ(CheckInvariants(s.store), "");
}

}  // namespace
}  // namespace Kornbel::testing
