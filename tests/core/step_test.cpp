#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.h"

namespace Kornbel::testing {
namespace {

constexpr double kTwoPi = 2.0 * 3.1415926535;

TEST(CalcStep, FreeFallIsSemiImplicitEuler) {
    CoreScene s;
    Element& p = s.Particle(0, 1, 2);
    s.param[1] = 7;
    s.Step();
    const double vy = 0 + 0.005 * ((-9.80665 * p.m) / p.m);
    EXPECT_EQ(p.vy, vy);
    EXPECT_EQ(p.dy, 0.005 * vy);
    EXPECT_EQ(p.y, 2 + 0.005 * vy);
    EXPECT_EQ(p.vx, 0);
    EXPECT_EQ(p.dx, 0);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(s.param[1], 0.0);
}

TEST(CalcStep, DiagnosticUntouchedWithoutMovingElements) {
    CoreScene s;
    s.Wall(0, 0, -45, 0);
    s.param[1] = 7;
    s.Step();
    EXPECT_EQ(s.param[1], 7);
}

TEST(CalcStep, AngleWrapsAtMostOnceWithStrictBounds) {
    struct Case {
        double theta, expected;
    } const cases[] = {
        {-0.5, -0.5 + kTwoPi}, {6.3, 6.3 - kTwoPi}, {0, 0}, {kTwoPi, kTwoPi}, {3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theta);
        CoreScene s;
        Element& p = s.Particle(0, 0, 0);
        p.theta = c.theta;
        s.Step();
        EXPECT_EQ(p.theta, c.expected);
    }
}

TEST(CalcStep, WallsStayPutAndTheirAccumulatorsAreCleared) {
    // Twin scenes of a disc on the floor line, one floor with stale forces.
    CoreScene s, fresh;
    for (CoreScene* t : {&s, &fresh}) {
        t->Wall(3, 0, -45, 0);
        t->Particle(0, 0, -43);
    }
    Element& floor = s.e[s.WallSlot(3)];
    const Element& fresh_floor = fresh.e[fresh.WallSlot(3)];
    floor.fx = floor.fy = floor.torque = 11;
    for (int k = 0; k < 3; ++k) {
        s.Step();
        fresh.Step();
    }
    EXPECT_EQ(floor.y, -45);
    EXPECT_EQ(floor.vy, 0);
    EXPECT_EQ(floor.dy, 0);
    // Cleared each step, then given only that step's reaction: pressed down.
    EXPECT_LT(floor.fy, 0);
    EXPECT_EQ(floor.fy, fresh_floor.fy);
    EXPECT_EQ(floor.fx, fresh_floor.fx);
    EXPECT_EQ(floor.torque, fresh_floor.torque);
    // The first phase clears it even for a wall no particle touches.
    Element& top = s.Wall(2, 0, 45, 0);
    top.fy = 11;
    s.Step();
    EXPECT_EQ(top.fy, 0);
}

TEST(CalcStep, BondGeometryIsMeasuredBetweenAnchors) {
    CoreScene s;
    Element& a = s.Particle(0, 0, 0);
    Element& b = s.Particle(1, 10, 0);
    Element& g = s.Glue(0);
    g.exists = true;
    g.glue_a = 0;
    g.glue_b = 1;
    g.glue_angle_a = 0;
    g.glue_angle_b = 3.1415926535;
    a.movable = b.movable = false;  // keep the positions fixed
    s.Step();
    EXPECT_NEAR(g.r, 10 - 4.2, 1e-9);
    EXPECT_NEAR(g.glue_nx, 1, 1e-12);
    EXPECT_NEAR(g.glue_ny, 0, 1e-9);

    // Coinciding anchors: zero length, the previous direction stays.
    b.x = 0;
    g.glue_angle_b = 0;
    g.glue_nx = 0.6;
    g.glue_ny = 0.8;
    s.Step();
    EXPECT_EQ(g.r, 0);
    EXPECT_EQ(g.glue_nx, 0.6);
    EXPECT_EQ(g.glue_ny, 0.8);

    // A bond that lost a particle is gone after the step.
    b.exists = false;
    s.Step();
    EXPECT_FALSE(g.exists);
}

TEST(CalcStep, BombsCountDownAndExpire) {
    CoreScene s;
    Element& last = s.Bomb(0, 100, 100, 6, 0);
    Element& one = s.Bomb(1, 100, 100, 6, 1);
    s.Step();
    EXPECT_FALSE(last.exists);
    EXPECT_TRUE(one.exists);
    EXPECT_EQ(one.life, 0);
}

TEST(CalcStep, FreshBombLastsOneHundredSteps) {
    CoreScene s;
    Element& b = s.Bomb(0, 100, 100, 6, 100);
    int steps = 0;
    while (b.exists) {
        s.Step();
        ++steps;
    }
    EXPECT_EQ(steps, 101);
}

}  // namespace
}  // namespace Kornbel::testing
