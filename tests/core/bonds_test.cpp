/*
 * Drives the bonding rule directly on hand-placed discs through CoreScene::Bond and checks what a
 * bond leaves behind: mirrored neighbor lists, a shared cluster id and size, and a glue element
 * holding both slots and their anchor angles. Mergers that would reach four or more discs must
 * burst both clusters into bombs, filling free bomb slots in a set order. Full glue or bomb blocks
 * must leave the scene consistent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/exact_maths.h"
#include "core_fixture.h"

namespace Kornbel::testing {
namespace {

constexpr double kPi = 3.1415926535;

// Bonds i < j directly through the rule, as the contact pass would.
class BondTest : public ::testing::Test {
protected:
    CoreScene s;
    // Places the listed slots 6 apart along y = 0 in list order; x is bumped before use, so the
    // first lands at -9, then -3, 3 and 9.
    void Line(std::initializer_list<int> slots) {
        double x = -15;
        for (int i : slots) s.Particle(i, x += 6, 0);
    }
};

TEST_F(BondTest, TwoSinglesBond) {
    Line({2, 5});
    s.e[2].theta = 1;
    s.e[5].theta = 2;
    s.Bond(2, 5, 1, 0);
    EXPECT_EQ(s.e[2].neighbors, std::vector<int>{5});
    EXPECT_EQ(s.e[5].neighbors, std::vector<int>{2});
    for (int i : {2, 5}) {
        EXPECT_EQ(s.e[i].cluster_id, 1002);
        EXPECT_EQ(s.e[i].cluster_size, 2);
    }
    // With normal (1, 0) the bond angle is 0, so each anchor angle is that angle less its own
    // disc's theta, b's turned by a half turn: 0 - 1 and kPi - 2; the glue direction starts at
    // zero.
    const Element& g = s.Glue(0);
    EXPECT_TRUE(g.exists);
    EXPECT_EQ(g.glue_a, 2);
    EXPECT_EQ(g.glue_b, 5);
    EXPECT_EQ(g.glue_angle_a, 0 - 1.0);
    EXPECT_EQ(g.glue_angle_b, (kPi + 0) - 2.0);
    EXPECT_EQ(g.glue_nx, 0);
    EXPECT_EQ(g.glue_ny, 0);
}

TEST_F(BondTest, BondAngleFromTheNormal) {
    struct Case {
        double nx, ny, beta;
    } const cases[] = {
        {0, 1, 1.57079632675}, {0, -1, 4.71238898025}, {1, 0, 0},
        {-1, 0, kPi},          {0, 0, 4.71238898025},  {-0.6, -0.8, Atan(-0.8 / -0.6) + kPi},
    };
    // Angle a is expected as the normal's direction with kPi as pi: kPi/2 for (0, 1), 3 kPi/2 for
    // (0, -1), and the same 3 kPi/2 for a zero normal; angle b is always that plus kPi.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nx << ", " << c.ny);
        CoreScene t;
        t.Particle(0, 0, 0);
        t.Particle(1, 1, 1);
        t.Bond(0, 1, c.nx, c.ny);
        EXPECT_EQ(t.Glue(0).glue_angle_a, c.beta);
        EXPECT_EQ(t.Glue(0).glue_angle_b, kPi + c.beta);
    }
}

TEST_F(BondTest, PairMeetsSingleMakesChainOfThreeUnderLowerIndexId) {
    Line({4, 6, 1});
    s.Bond(4, 6, 1, 0);
    s.Bond(1, 6, 1, 0);  // single 1 touches member 6: the merged id is 1's
    for (int i : {1, 4, 6}) {
        EXPECT_EQ(s.e[i].cluster_id, 1001);
        EXPECT_EQ(s.e[i].cluster_size, 3);
    }
    EXPECT_EQ(s.e[1].neighbors, std::vector<int>{6});
    // Disc 6 lists its partners in bond order, 4 before 1.
    EXPECT_EQ(s.e[6].neighbors, (std::vector<int>{4, 1}));
    EXPECT_EQ(s.Glues(), 2);
}

TEST_F(BondTest, MergersOfFourOrMoreBurstBothClusters) {
    struct Case {
        std::vector<std::pair<int, int>> bonds;  // clusters before the touch
        int i, j;
        int members;  // discs of both clusters, all of which burst
    } const cases[] = {
        {{{0, 1}, {1, 2}}, 2, 3, 4},          // three meets one
        {{{0, 1}, {2, 3}}, 1, 2, 4},          // two pairs
        {{{0, 1}, {1, 2}, {3, 4}}, 0, 3, 5},  // three meets two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.i << " touches " << c.j);
        CoreScene t;
        // Five discs 6 apart; each case bonds some of them, then makes a touch that would join 4
        // or 5 discs, so every member of both clusters must burst.
        for (int k = 0; k < 5; ++k) t.Particle(k, 6.0 * k, 0);
        for (auto [a, b] : c.bonds) t.Bond(a, b, 1, 0);
        t.Bond(c.i, c.j, 1, 0);
        // Each burst disc becomes a bomb of radius 6 and life 100 and its particle slot is freed
        // with an empty neighbor list, so no live disc keeps an index to a freed slot.
        EXPECT_EQ(t.Bombs(), c.members);
        EXPECT_EQ(t.Particles(), 5 - c.members);
        for (int b = 0; b < c.members; ++b) {
            const Element& bomb = t.BombSlot(b);
            EXPECT_EQ(bomb.r, 6);
            EXPECT_EQ(bomb.life, 100);
        }
        for (int k = 0; k < 5; ++k) {
            if (!t.e[k].exists) {
                EXPECT_TRUE(t.e[k].neighbors.empty());
            }
        }
    }
}

TEST_F(BondTest, BurstPlacesBombsDeepestFirstAndReusesFreedSlots) {
    Line({0, 1, 2, 3});
    s.Bond(0, 1, 1, 0);
    s.Bond(1, 2, 1, 0);
    s.BombSlot(0).exists = true;  // occupied: the burst fills slots 1.. and 3
    s.BombSlot(2).exists = true;
    // Joining 0's chain of three to single 3 would make four, so both clusters burst.
    s.Bond(0, 3, 1, 0);
    // Chain 0-1-2 burst from 0: bombs of 2, 1, 0, then 3's cluster.
    EXPECT_EQ(s.BombSlot(1).x, s.e[2].x);
    EXPECT_EQ(s.BombSlot(3).x, s.e[1].x);
    EXPECT_EQ(s.BombSlot(4).x, s.e[0].x);
    EXPECT_EQ(s.BombSlot(5).x, s.e[3].x);
}

TEST_F(BondTest, FreedGlueSlotIsTakenAgain) {
    Line({0, 1, 2, 3});
    // A glue slot already in use is skipped and the bond takes the next free one; once slot 0 is
    // released the following bond takes it back.
    s.Glue(0).exists = true;  // another bond's slot
    s.Glue(0).glue_a = 10;
    s.Bond(0, 1, 1, 0);
    EXPECT_EQ(s.Glue(1).glue_a, 0);
    s.Glue(0).exists = false;
    s.Bond(2, 3, 1, 0);
    EXPECT_EQ(s.Glue(0).glue_a, 2);
}

TEST(BondLimits, FullGlueBlockLeavesThePairUnbonded) {
    // Glue(0) taken fills the glue block, so the bond is refused whole: no neighbor list, cluster
    // size or id changes, and the taken glue keeps its contents.
    CoreScene s(20, 4, 1, 4);
    s.Particle(0, 0, 0);
    s.Particle(1, 6, 0);
    s.Glue(0).exists = true;
    s.Glue(0).glue_a = 7;
    s.Bond(0, 1, 1, 0);
    EXPECT_TRUE(s.e[0].neighbors.empty());
    EXPECT_TRUE(s.e[1].neighbors.empty());
    EXPECT_EQ(s.e[0].cluster_size, 1);
    EXPECT_EQ(s.e[1].cluster_size, 1);
    EXPECT_NE(s.e[0].cluster_id, s.e[1].cluster_id);
    EXPECT_EQ(s.Glue(0).glue_a, 7);
    EXPECT_FALSE(s.BombSlot(0).exists);  // nothing spilled into the bomb block
}

TEST(BondLimits, FullBombBlockStillRemovesTheCluster) {
    CoreScene s(20, 4, 4, 2);
    for (int k = 0; k < 4; ++k) s.Particle(k, 6.0 * k, 0);
    s.Bond(0, 1, 1, 0);
    s.Bond(2, 3, 1, 0);
    s.BombSlot(0).exists = true;
    // Bonding 1 to 2 joins two pairs into four; the bomb block has one free slot, yet all four
    // particles are removed and only one bomb is added.
    s.Bond(1, 2, 1, 0);
    EXPECT_EQ(s.Particles(), 0);
    EXPECT_EQ(s.Bombs(), 2);
    // Burst from 1 reaches 0 first, so 0's bomb takes the only free slot.
    EXPECT_EQ(s.BombSlot(1).x, s.e[0].x);
}

TEST(RelabelCluster, StopsAtParticlesAlreadyLabelled) {
    CoreScene s;
    for (int k = 0; k < 3; ++k) s.Particle(k, 6.0 * k, 0);
    // Neighbor lists set by hand form the chain 0-1-2 with links both ways, so the walk from 2
    // would cycle back through 1 unless it skips discs already carrying the new id; id 55 and size
    // 3 must reach all three.
    s.e[0].neighbors = {1};
    s.e[1].neighbors = {0, 2};
    s.e[2].neighbors = {1};
    RelabelCluster(s.e, 2, 55, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.e[k].cluster_id, 55);
        EXPECT_EQ(s.e[k].cluster_size, 3);
    }
}

}  // namespace
}  // namespace Kornbel::testing
