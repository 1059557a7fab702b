// Walls hold: a disc whose centre would cross a wall line within a step is
// stopped at the line, from any speed, alone or pressed by others; a disc
// that crosses no line is not touched.
#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.h"
#include "invariants.h"

namespace Kornbel::testing {
namespace {

void PlaceBox(CoreScene& s) {
    for (int w = 0; w < kBoxWallCount; ++w) {
        s.Wall(w, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta);
    }
}

// Fired at a wall, a side or a corner, at speeds from just past what a wall
// stops to absurd, alone or at the head of a column of discs, by the array
// routine and by the store's: no disc centre ends any step outside the box.
TEST(WallHold, NoSpeedTakesADiscOutOfTheBox) {
    const struct {
        double ux, uy;  // direction of the shot
    } shots[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {0.6, -0.8}, {-0.8, 0.6}, {0.01, -1}};
    const double speeds[] = {46, 60, 150, 1e3, 1e5, 1e9};
    for (const auto& shot : shots) {
        for (const double speed : speeds) {
            for (const bool column : {false, true}) {
                for (const bool by_store : {false, true}) {
                    CoreScene s;
                    PlaceBox(s);
                    const int discs = column ? 3 : 1;
                    for (int i = 0; i < discs; ++i) {
                        Element& e = s.Particle(i, -6.1 * i * shot.ux, -6.1 * i * shot.uy, i);
                        e.vx = speed * shot.ux;
                        e.vy = speed * shot.uy;
                    }
                    for (int k = 0; k < 300; ++k) {
                        if (by_store) {
                            CalcStep(s.store, kTimeStep, s.param);
                        } else {
                            s.Step();
                        }
                        ASSERT_TRUE(AllParticlesInBox(s.store))
                            << shot.ux << ", " << shot.uy << " at " << speed
                            << (column ? " in a column" : "") << ", step " << k;
                        ASSERT_EQ(CheckInvariants(s.store), "");
                    }
                }
            }
        }
    }
}

// The stop is the least change: the centre goes onto the line, on the side
// it came from, the velocity across the line is gone, the velocity along it
// stays, and the step's increment across the line is at most the wall's
// reach.
TEST(WallHold, StopsOnTheLineKeepingTheMotionAlongIt) {
    CoreScene s;
    PlaceBox(s);
    Element& e = s.Particle(0, 5, -41.5);  // clear of the floor
    e.vx = 7;
    e.vy = -1000;  // 5 length units a step
    s.Step();
    EXPECT_GE(e.y, -kBoxHalfHeight);
    EXPECT_LT(e.y, -kBoxHalfHeight + 1e-12);
    EXPECT_EQ(e.vy, 0);
    EXPECT_EQ(e.vx, 7);  // nothing touched it: only gravity acted
    EXPECT_EQ(e.x, 5 + kTimeStep * 7);
    // It went 3.5 down, but the floor's spring takes up no more than the
    // depth of its reach.
    EXPECT_EQ(e.dy, -(kDiscRadius + kWallHalfThickness));

    // Back out of the floor on its contact spring, no faster than a wall
    // lets a disc through.
    double fastest = 0;
    for (int k = 0; k < 200; ++k) {
        s.Step();
        fastest = std::max(fastest, std::fabs(e.vy));
        ASSERT_GT(e.y, -kBoxHalfHeight);
    }
    EXPECT_GT(e.y, -kBoxHalfHeight + kDiscRadius);
    EXPECT_LT(fastest, kDiscRadius * std::sqrt(kWallContact.kn / e.m));
}

// Where nothing crosses a line the step is the plain one, bit for bit: the
// same disc just short of crossing moves exactly by its increment.
TEST(WallHold, ADiscThatCrossesNoLineIsNotTouched) {
    CoreScene s;
    PlaceBox(s);
    Element& e = s.Particle(0, 0, -44.9);  // deep in the floor, centre above the line
    e.vy = -10;
    s.Step();
    EXPECT_EQ(e.y, -44.9 + e.dy);
    EXPECT_EQ(e.dy, kTimeStep * e.vy);
    EXPECT_LT(e.vy, -10);  // the wall's spring only begins to act
}

// Walls a caller moves between steps hold where they now are: a floor raised
// after a step stops a disc at its new line, however the step before saw it.
TEST(WallHold, FollowsWallsMovedBetweenSteps) {
    CoreScene s;
    PlaceBox(s);
    Element& e = s.Particle(0, 0, -20);
    s.Step();
    s.Wall(3, 0, -20, 0);  // the floor, raised to just below the disc
    e.x = 0;
    e.y = -19.999;
    e.vx = 0;
    e.vy = -1000;
    s.Step();
    EXPECT_GE(e.y, -20);
}

}  // namespace
}  // namespace Kornbel::testing
