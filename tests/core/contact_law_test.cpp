#include <gtest/gtest.h>

#include "core/exact_maths.h"
#include "core/glue.h"
#include "core_fixture.h"

namespace Kornbel::testing {
namespace {

// Particles 0 and 1 side by side along x (normal (1, 0)); a wall in the
// first wall slot.
class ContactLawTest : public ::testing::Test {
protected:
    CoreScene s;
    Element& a = s.Particle(0, 0, 0);
    Element& b = s.Particle(1, 5, 0);
    const int kWall = s.WallSlot(0);
    void SetUp() override { s.Wall(0, 10, 0, 0.5 * 3.1415926535); }
    void Pair(int j = 1) { CalcPairForce(s.e, s.store.pe_n(), 0, j, 1, 0); }
};

TEST_F(ContactLawTest, FirstTouchIsSpringIncrementPlusDashpot) {
    a.dx = 0.001;   // approach: normal increment 0.001
    a.dy = 0.0002;  // slip along -s
    a.vx = 0.2;
    a.vy = 0.01;
    Pair();
    const double fn = 5000 * 0.2 + 100000 * 0.001;
    const double fs = 1000 * 0.01 + 5000 * 0.0002;
    EXPECT_EQ(a.spring_n[1], 100000 * 0.001);
    EXPECT_EQ(a.spring_t[1], 5000 * 0.0002);
    EXPECT_EQ(a.fx, -fn);
    EXPECT_EQ(a.fy, -fs);
    EXPECT_EQ(b.fx, fn);
    EXPECT_EQ(b.fy, fs);
    // Both moments fall by their own radius times fs.
    EXPECT_EQ(a.torque, -3 * fs);
    EXPECT_EQ(b.torque, -3 * fs);
}

TEST_F(ContactLawTest, LastingContactAtRestAppliesStoredHistory) {
    a.spring_n[1] = 40;
    a.spring_t[1] = 2;
    Pair();
    EXPECT_EQ(a.spring_n[1], 40);
    EXPECT_EQ(a.spring_t[1], 2);
    EXPECT_EQ(a.fx, -40);
    EXPECT_EQ(a.fy, -2);
}

TEST_F(ContactLawTest, NonPressingNormalForceDropsShearAndStillActs) {
    a.spring_n[1] = -3;
    a.spring_t[1] = 50;
    Pair();
    EXPECT_EQ(a.fx, 3);  // attraction along the normal
    EXPECT_EQ(b.fx, -3);
    EXPECT_EQ(a.fy, 0);
    EXPECT_EQ(a.torque, 0);
    EXPECT_EQ(a.spring_t[1], 50);  // history untouched by the rule
    // Exactly zero normal force also drops the shear.
    CoreScene z;
    z.Particle(0, 0, 0).spring_t[1] = 50;
    z.Particle(1, 5, 0);
    CalcPairForce(z.e, z.store.pe_n(), 0, 1, 1, 0);
    EXPECT_EQ(z.e[0].fy, 0);
}

TEST_F(ContactLawTest, FrictionCapAtAndBeyondTheLimit) {
    struct Case {
        double spring_n, spring_t, applied_fs;
    } const cases[] = {
        {10, 100, 100},                    // |fs| == mu fn: capped to the same value
        {10, -100, -100}, {10, 250, 100},  // sliding: mu fn with the sign of fs
        {10, -250, -100}, {10, 99, 99},    // below the cap
        {10, 0, 0},                        // no shear, no division
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spring_t);
        CoreScene t;
        Element& p = t.Particle(0, 0, 0);
        t.Particle(1, 5, 0);
        p.spring_n[1] = c.spring_n;
        p.spring_t[1] = c.spring_t;
        CalcPairForce(t.e, t.store.pe_n(), 0, 1, 1, 0);
        EXPECT_EQ(p.fy, -c.applied_fs);
        EXPECT_EQ(p.spring_t[1], c.spring_t);  // the stored spring is not capped
    }
}

TEST_F(ContactLawTest, SlidingKeepsGrowingTheStoredShear) {
    a.spring_n[1] = 10;
    a.dy = 0.03;  // constant slip each step, beyond the cap at once
    double last = 0;
    for (int k = 0; k < 5; ++k) {
        a.fy = 0;
        Pair();
        EXPECT_EQ(a.fy, -100);  // capped at mu fn = 10 * 10
        EXPECT_GT(a.spring_t[1], last);
        last = a.spring_t[1];
    }
}

TEST_F(ContactLawTest, WallsUseTheStifferNormalAndLowerFriction) {
    a.dx = 0.001;
    Pair(kWall);
    EXPECT_EQ(a.spring_n[kWall], 500000 * 0.001);
    EXPECT_EQ(a.fx, -500000 * 0.001);

    a.dx = 0;
    a.fx = a.fy = 0;
    a.spring_n[kWall] = 10;
    a.spring_t[kWall] = 50;
    Pair(kWall);
    EXPECT_EQ(a.fy, -10);  // capped at mu fn with mu = 1
}

TEST_F(ContactLawTest, SpinAgainstStillPartnerDampsBySpeedOfRim) {
    a.spring_n[1] = 10000;  // pressed, so the shear is not dropped
    a.omega = 2;
    Pair();
    const double fs = 1000 * (3 * 2.0);
    EXPECT_EQ(a.fy, -fs);
    EXPECT_EQ(a.torque, -3 * fs);
}

TEST(ApplyGlueForce, PullAndMomentAboutTheCentre) {
    CoreScene s;
    Element& p = s.Particle(0, 0, 0);
    p.theta = 0.25;
    ApplyGlueForce(s.e, 0, 0.5, 0.6, 0.8, 0.01);
    const double fx = 200000 * 0.01 * 0.6;
    const double fy = 200000 * 0.01 * 0.8;
    EXPECT_EQ(p.fx, fx);
    EXPECT_EQ(p.fy, fy);
    EXPECT_EQ(p.torque, 3 * (Cos(0.75) * fy - Sin(0.75) * fx));
}

TEST(ApplyGlueForce, ZeroDirectionOrParallelArm) {
    CoreScene s;
    Element& p = s.Particle(0, 0, 0);
    ApplyGlueForce(s.e, 0, 1.0, 0, 0, 123.0);  // a bond made this step
    EXPECT_EQ(p.fx, 0);
    EXPECT_EQ(p.fy, 0);
    EXPECT_EQ(p.torque, 0);
    ApplyGlueForce(s.e, 0, 0, 1, 0, 0.5);  // arm along the pull
    EXPECT_EQ(p.fx, 100000);
    EXPECT_EQ(p.torque, 0);
}

}  // namespace
}  // namespace Kornbel::testing
