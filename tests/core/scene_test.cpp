/*
 * Checks the scene routines on the window's block sizes: the starting layout written by Config,
 * the starting contacts and forces, and the slot and cluster id picked by AddParticle, including
 * when the particle block is full. Each test starts from Reset so that it runs on the layout
 * Config writes. Config and AddParticle act on the store's element array. The id counter lives
 * outside that array, so it goes on counting across resets.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace Kornbel::testing {
namespace {

// The window's blocks.
constexpr int kPe = kWindowBlocks.pe_n, kWa = kWindowBlocks.wa_n, kGlue = kWindowBlocks.glue_n,
              kBomb = kWindowBlocks.bomb_n;

class SceneTest : public ::testing::Test {
protected:
    ElementStore store{kPe, kWa, kGlue, kBomb};
    // The blocks sit one after another in this array: walls from kPe, glue from kPe + kWa, bombs
    // after a further kGlue slots.
    Element* e = store.elements();
    void Reset() { Config(kPe, kWa, kGlue, e); }
    void Spawn(int type = 0) { AddParticle(e, type, kPe, kWa); }
};

TEST_F(SceneTest, ConfigPlacesTenParticlesInStaggeredRowsAndFourWalls) {
    Reset();
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(e[k].exists);
        EXPECT_TRUE(e[k].movable);
        EXPECT_EQ(e[k].r, 3);
        // For example, k = 3 gives x = -6 and y = -10. Even slots sit in the row at 0 and odd
        // slots in the row at -10.
        EXPECT_EQ(e[k].x, -15 + 3 * k);
        EXPECT_EQ(e[k].y, k % 2 == 0 ? 0 : -10);
        EXPECT_EQ(e[k].type, k % 4);
        EXPECT_EQ(e[k].cluster_id, k);
    }
    EXPECT_FALSE(e[10].exists);
    struct {
        double x, y, theta;
    } const walls[] = {{-20, 0, 1.57079632675}, {20, 0, 1.57079632675}, {0, 45, 0}, {0, -45, 0}};
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE(w);
        const Element& wall = e[kPe + w];
        EXPECT_TRUE(wall.exists);
        EXPECT_FALSE(wall.movable);
        EXPECT_EQ(wall.r, 0.01);
        EXPECT_EQ(wall.x, walls[w].x);
        EXPECT_EQ(wall.y, walls[w].y);
        EXPECT_EQ(wall.theta, walls[w].theta);
    }
}

TEST_F(SceneTest, RowNeighboursSixApartDoNotTouch) {
    Reset();
    e[0].spring_n[2] = 5;  // stale history: an apart pair clears it
    // Slots 0 and 2 sit at x -15 and -9 in the same row. Their centres are exactly 6 apart, the
    // sum of their radii, and that gap still counts as apart.
    CalcContacts(kPe, kWa, kGlue, kBomb, e);
    EXPECT_EQ(e[0].spring_n[2], 0);
    // Only gravity acts on the starting particles.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(e[k].fx, 0);
        // Only the weight acts, -9.80665 times the mass.
        EXPECT_EQ(e[k].fy, -9.80665 * e[k].m);
        EXPECT_EQ(e[k].torque, 0);
    }
}

TEST_F(SceneTest, SpawnsTakeLowestFreeSlotWithFreshIds) {
    Reset();
    Spawn(5);
    const int first_id = e[10].cluster_id;
    // Only a lower bound is checked: Config uses ids 0 to 9, but where the counter stands is not
    // otherwise fixed.
    EXPECT_GE(first_id, 10);
    EXPECT_EQ(e[10].type, 5);
    EXPECT_EQ(e[10].x, 0);
    EXPECT_EQ(e[10].y, 40);
    EXPECT_EQ(e[10].omega, 0.1);
    Spawn(2);
    EXPECT_EQ(e[11].cluster_id, first_id + 1);

    // A slot freed by a burst is reused, with the next id rather than its index.
    e[3].exists = false;
    Spawn(1);
    EXPECT_EQ(e[3].cluster_id, first_id + 2);
    EXPECT_EQ(e[3].cluster_size, 1);

    // A reset keeps counting ids; the next spawn goes to slot 10 again.
    Reset();
    Spawn(0);
    EXPECT_EQ(e[10].cluster_id, first_id + 3);
    EXPECT_FALSE(e[11].exists);

    // Types outside the palette are stored unchanged.
    Spawn(42);
    EXPECT_EQ(e[11].type, 42);
}

TEST_F(SceneTest, SpawnIntoFullParticleBlockChangesNothing) {
    Reset();
    for (int k = 10; k < kPe; ++k) Spawn(k % 6);
    ASSERT_TRUE(e[kPe - 1].exists);
    const int last_id = e[kPe - 1].cluster_id;
    const Element wall_before = e[kPe];
    Spawn(3);
    // No slot of another block taken, and the id counter did not move.
    EXPECT_EQ(e[kPe].x, wall_before.x);
    EXPECT_EQ(e[kPe].movable, wall_before.movable);
    // Freeing a slot shows the counter did not move: the next id is last_id + 1.
    e[50].exists = false;
    Spawn(3);
    EXPECT_EQ(e[50].cluster_id, last_id + 1);
}

TEST_F(SceneTest, ResetUnbondsAndClearsGlueButKeepsBombs) {
    Reset();
    e[3].neighbors = {7};
    e[7].neighbors = {3};
    e[3].cluster_size = e[7].cluster_size = 2;
    e[7].cluster_id = 3;
    Element& glue = e[kPe + kWa];
    glue.exists = true;
    glue.glue_a = 3;
    glue.glue_b = 7;
    Element& bomb = e[kPe + kWa + kGlue + 5];
    bomb.exists = true;
    bomb.life = 40;

    Reset();
    EXPECT_TRUE(e[3].neighbors.empty());
    EXPECT_TRUE(e[7].neighbors.empty());
    EXPECT_EQ(e[3].cluster_size, 1);
    EXPECT_EQ(e[7].cluster_size, 1);
    EXPECT_EQ(e[3].cluster_id, 3);
    EXPECT_EQ(e[7].cluster_id, 7);
    EXPECT_FALSE(glue.exists);
    // Reset leaves the bomb block as it was.
    EXPECT_TRUE(bomb.exists);
    EXPECT_EQ(bomb.life, 40);
}

}  // namespace
}  // namespace Kornbel::testing
