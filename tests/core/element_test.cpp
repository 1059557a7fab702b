/*
 * Checks InitElement, which fills a slot as a fresh disc or wall: mass and inertia with pinned
 * arithmetic, position and velocities from its arguments, zeroed accelerations, increments and
 * forces, a cleared cluster whose id is the slot, and history zeroed only as far as its count
 * reaches. ElementStore's history rows are checked to be one per particle and wall slot, separate
 * from each other, absent past them and zeroed by ClearHistory.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace Kornbel::testing {
namespace {

TEST(InitElement, MassAndInertiaFollowTheirEvaluationOrder) {
    CoreScene s;
    // Arguments after the slot are history count, movable, radius, x, y, theta, vx, vy and omega,
    // as the next test's checks bear out.
    InitElement(s.e, 0, s.History(), true, 3, 1, 2, 0.5, 4, 5, 6);
    const double pi = 3.1415926535;
    // Exact equality pins the order of the product: the rounded 4/3 literal, then pi, 20 and r
    // three times; another order could round to different bits.
    EXPECT_EQ(s.e[0].m, 1.3333333333333333 * pi * 20 * 3 * 3 * 3);
    EXPECT_EQ(s.e[0].inertia, pi * 20 * 3 * 3 * 3 * 3 / 2);
    // Not 2/5 m r^2: the flat-disc moment of a 20 pi r^2 mass.
    EXPECT_NE(s.e[0].inertia, 0.4 * s.e[0].m * 9);

    // A wall is still given a small positive mass and inertia.
    const Element& wall = s.Wall(0, 0, 0, 0);
    EXPECT_GT(wall.m, 0);
    EXPECT_GT(wall.inertia, 0);
    EXPECT_LT(wall.m, 1e-3);
}

TEST(InitElement, SetsKinematicsAndClearsIncrementsAndForces) {
    CoreScene s;
    Element& p = s.e[5];
    p.ax = p.ay = p.alpha = p.dx = p.dy = p.dtheta = p.fx = p.fy = p.torque = 7;
    InitElement(s.e, 5, s.History(), true, 3, 1, 2, 0.5, 4, 5, 6);
    EXPECT_TRUE(p.exists);
    EXPECT_TRUE(p.movable);
    EXPECT_EQ(p.r, 3);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(p.theta, 0.5);
    EXPECT_EQ(p.vx, 4);
    EXPECT_EQ(p.vy, 5);
    EXPECT_EQ(p.omega, 6);
    for (double v : {p.ax, p.ay, p.alpha, p.dx, p.dy, p.dtheta, p.fx, p.fy, p.torque}) {
        EXPECT_EQ(v, 0);
    }
}

TEST(InitElement, TypeAndClusterIdComeFromTheSlot) {
    ElementStore store(kWindowBlocks);
    // Slot 203 of the window's blocks is made with movable false; its type comes from the block
    // holding the slot, not from any argument.
    InitElement(store.elements(), 203, 204, false, 0.01, 0, 0, 0, 0, 0, 0);
    InitElement(store.elements(), 9, 204, true, 3, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(store.elements()[203].type, 3);
    EXPECT_EQ(store.elements()[203].cluster_id, 203);
    EXPECT_EQ(store.elements()[9].type, 1);
    EXPECT_EQ(store.elements()[9].cluster_id, 9);
}

TEST(InitElement, ReusedSlotStartsAsAFreshCluster) {
    CoreScene s;
    Element& p = s.e[4];
    p.neighbors = {1, 2};
    p.cluster_size = 3;
    p.cluster_id = 77;
    for (int k = 0; k < s.History(); ++k) p.spring_n[k] = p.spring_t[k] = 1.5;
    InitElement(s.e, 4, s.History(), true, 3, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(p.neighbors.empty());
    EXPECT_EQ(p.cluster_size, 1);
    EXPECT_EQ(p.cluster_id, 4);
    for (int k = 0; k < s.History(); ++k) {
        EXPECT_EQ(p.spring_n[k], 0);
        EXPECT_EQ(p.spring_t[k], 0);
    }
}

TEST(InitElement, CountZeroLeavesHistoryAlone) {
    CoreScene s;
    s.e[2].spring_n[7] = 3.25;
    s.e[2].spring_t[7] = -1.5;
    // A count of 0 zeroes no history entry, so the values set at index 7 survive.
    InitElement(s.e, 2, 0, true, 3, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(s.e[2].spring_n[7], 3.25);
    EXPECT_EQ(s.e[2].spring_t[7], -1.5);
}

TEST(ElementStore, HistoryRowsAreDisjointAndClearable) {
    // Ten particle and four wall slots give 14 rows of 14 entries; writing a value unique to each
    // row and column and reading all back proves no two rows overlap.
    ElementStore store(10, 4, 2, 2);
    Element* e = store.elements();
    const int slots = 14;
    for (int i = 0; i < slots; ++i) {
        for (int k = 0; k < slots; ++k) {
            e[i].spring_n[k] = i * 100 + k;
            e[i].spring_t[k] = -(i * 100 + k);
        }
    }
    for (int i = 0; i < slots; ++i) {
        for (int k = 0; k < slots; ++k) {
            ASSERT_EQ(e[i].spring_n[k], i * 100 + k);
            ASSERT_EQ(e[i].spring_t[k], -(i * 100 + k));
        }
    }
    // Slots past the particle and wall blocks get no history rows.
    for (int g = slots; g < store.size(); ++g) {
        EXPECT_EQ(e[g].spring_n, nullptr);
        EXPECT_EQ(e[g].spring_t, nullptr);
    }
    store.ClearHistory();
    EXPECT_EQ(e[3].spring_n[2], 0);
    EXPECT_EQ(e[13].spring_t[13], 0);
}

}  // namespace
}  // namespace Kornbel::testing
