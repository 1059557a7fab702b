/*
 * Tests the element store's block layout and the routines that work on it. One store holds
 * particles, walls, glue and bombs as consecutive blocks, and the routines take a block range or
 * slot index into that single element array. Most tests build a CoreScene from the fixture and
 * write its elements through s.e directly, then check how slot search, wall lines, blasts, disc
 * removal and cluster bursts act on them. Further tests check store sizes, with the message each
 * refusal gives, and the process-wide spawn counter, which each test puts back. The last test
 * checks that a debug build stops on indices outside their block.
 */
#include "core/blocks.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "core_fixture.h"

namespace Kornbel::testing {
namespace {

TEST(Blocks, RangesFollowEachOtherInBlockOrder) {
    // Sizes are in block order (particles, walls, glue, bombs), so walls start at 7, glue at 7 + 5
    // = 12, bombs at 12 + 3 = 15, and the store ends at 15 + 2 = 17.
    const BlockSizes s{7, 5, 3, 2};
    const struct {
        const char* name;
        BlockRange range;
        int begin, end;
    } cases[] = {
        {"particles", ParticleBlock(s), 0, 7},    {"walls", WallBlock(s), 7, 12},
        {"glue", GlueBlock(s), 12, 15},           {"bombs", BombBlock(s), 15, 17},
        {"history", ParticlesAndWalls(s), 0, 12}, {"all", AllSlots(s), 0, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.range.begin, c.begin);
        EXPECT_EQ(c.range.end, c.end);
        EXPECT_EQ(c.range.size(), c.end - c.begin);
        // Every block here is non-empty, so the first clause must hold; the second only covers an
        // empty range.
        EXPECT_TRUE(c.range.Contains(c.begin) || c.begin == c.end);
        EXPECT_FALSE(c.range.Contains(c.end));
        EXPECT_FALSE(c.range.Contains(c.begin - 1));
    }
}

TEST(Blocks, FirstFreeAndCountStayInsideTheBlock) {
    CoreScene s(10, 4, 3, 3);
    const BlockRange glue = GlueBlock(s.store.blocks());
    // With nothing in use, the search returns the block's first slot, not slot 0 of the store.
    EXPECT_EQ(FirstFree(s.e, glue), glue.begin);
    s.e[glue.begin].exists = true;
    s.e[glue.begin + 2].exists = true;
    EXPECT_EQ(FirstFree(s.e, glue), glue.begin + 1);
    // Only the glue block is counted, so the particles and walls the scene placed do not add to
    // the two.
    EXPECT_EQ(CountInUse(s.e, glue), 2);
    s.e[glue.begin + 1].exists = true;
    // Full, while the next block's first slot is free: the search stops at
    // the block's end.
    EXPECT_EQ(FirstFree(s.e, glue), glue.end);
    EXPECT_EQ(CountInUse(s.e, glue), 3);
    // The glue block being full leaves the bomb block untouched.
    EXPECT_EQ(CountInUse(s.e, BombBlock(s.store.blocks())), 0);
}

TEST(Blocks, WallLineGivesTheSignedDistanceOfTheContactPass) {
    CoreScene s;
    // The floor y = -45 at angle 0: normal (0, -1), so points above it lie
    // on the negative side.
    const WallLine floor = LineOf(s.Wall(3, 0, -45, 0));
    EXPECT_EQ(floor.DistanceOf(5, -40), -5);
    EXPECT_EQ(floor.DistanceOf(0, -45), 0);
    const Element& side = s.Wall(0, -20, 0, kHalfPi);
    const WallLine left = LineOf(side);
    // A wall at angle theta with position (x0, y0) gives a = sin theta, b = -cos theta and c = -(a
    // x0 + b y0).
    EXPECT_EQ(left.a, Sin(side.theta));
    EXPECT_EQ(left.b, -Cos(side.theta));
    EXPECT_EQ(left.c, -(left.a * -20 + left.b * 0));
    // At theta = pi/2, a = 1, b is almost 0 and c = 20, so (-17, 3) gives -17 + 20 = 3; the cosine
    // of pi/2 is not exactly zero, hence the tolerance.
    EXPECT_NEAR(left.DistanceOf(-17, 3), 3, 1e-9);
}

TEST(Blocks, BlastTakesTheLowestFreeBombSlotUntilTheBlockIsFull) {
    CoreScene s(10, 4, 2, 2);
    const BlockRange bombs = BombBlock(s.store.blocks());
    // The first bomb slot is taken, so the blast must go to the second, the last one in this
    // two-slot block.
    s.e[bombs.begin].exists = true;
    ASSERT_TRUE(PlaceBlast(s.e, bombs, 1.5, -2, 3));
    const Element& placed = s.e[bombs.begin + 1];
    EXPECT_TRUE(placed.exists);
    EXPECT_EQ(placed.x, 1.5);
    EXPECT_EQ(placed.y, -2);
    // The radius passed in, 3, is scaled by kBlastRadiusFactor.
    EXPECT_EQ(placed.r, kBlastRadiusFactor * 3);
    EXPECT_EQ(placed.life, kBombLife);
    // Full now: nothing placed anywhere.
    const int in_use = CountInUse(s.e, AllSlots(s.store.blocks()));
    EXPECT_FALSE(PlaceBlast(s.e, bombs, 0, 0, 3));
    EXPECT_EQ(CountInUse(s.e, AllSlots(s.store.blocks())), in_use);
}

// Removing a bonded disc frees its bonds and splits what is left of its
// cluster; the slot it leaves is then safe to refill.
class RemoveDiscTest : public ::testing::Test {
protected:
    // A chain a - b - c of one kind: a cluster of three with two glue elements.
    void Chain() {
        s.Particle(kA, 0, 0);
        s.Particle(kB, 5.9, 0);
        s.Particle(kC, 11.8, 0);
        s.Bond(kA, kB, 1, 0);
        s.Bond(kB, kC, 1, 0);
        // An ASSERT in a helper returns only from Chain; the test body then carries on with the
        // failure recorded.
        ASSERT_EQ(s.e[kC].cluster_size, 3);
        ASSERT_EQ(s.Glues(), 2);
    }
    // The chain sits in slots 1 to 3, leaving slot 0 free.
    static constexpr int kA = 1, kB = 2, kC = 3;
    CoreScene s;
};

TEST_F(RemoveDiscTest, EndOfAChainLeavesABondedPair) {
    Chain();
    // The id is read before the removal to show that the surviving pair keeps it.
    const int id = s.e[kA].cluster_id;
    RemoveDisc(s.e, s.store.blocks(), kC);
    EXPECT_FALSE(s.e[kC].exists);
    EXPECT_TRUE(s.e[kC].neighbors.empty());
    // b loses c from its neighbour list and keeps a.
    EXPECT_EQ(s.e[kB].neighbors, std::vector<int>{kA});
    EXPECT_EQ(s.Glues(), 1);
    for (int k : {kA, kB}) {
        EXPECT_EQ(s.e[k].cluster_id, id);
        EXPECT_EQ(s.e[k].cluster_size, 2);
    }
}

TEST_F(RemoveDiscTest, MiddleOfAChainLeavesTwoClustersWithTheirOwnIds) {
    Chain();
    RemoveDisc(s.e, s.store.blocks(), kB);
    EXPECT_EQ(s.Glues(), 0);
    EXPECT_TRUE(s.e[kA].neighbors.empty());
    EXPECT_TRUE(s.e[kC].neighbors.empty());
    EXPECT_EQ(s.e[kA].cluster_size, 1);
    EXPECT_EQ(s.e[kC].cluster_size, 1);
    // Touching again, the two bond as any two discs of one kind do.
    EXPECT_NE(s.e[kA].cluster_id, s.e[kC].cluster_id);
}

TEST_F(RemoveDiscTest, RefilledSlotIsNotTiedToTheRemovedDiscsPartner) {
    Chain();
    RemoveDisc(s.e, s.store.blocks(), kC);
    // A new disc takes the slot: a glue element left behind would pull it
    // toward b, and a burst of b's cluster would take it along.
    s.Particle(kC, -12, 20, 1);
    // Two steps give any glue left behind a chance to act on the new disc before its velocity is
    // checked.
    s.Step();
    s.Step();
    // Bursting b's cluster takes a, still bonded to b, and leaves two bomb elements; c exists and
    // has no velocity, so it was neither pulled nor taken along.
    BurstCluster(s.e, kB, s.store.bomb_start(), s.store.size());
    EXPECT_FALSE(s.e[kA].exists);
    EXPECT_TRUE(s.e[kC].exists);
    EXPECT_EQ(s.e[kC].vx, 0);
    EXPECT_EQ(s.Bombs(), 2);
}

// Each size set must throw std::invalid_argument whose message contains the text given; a store
// that is built is reported as a failure.
TEST(ElementStoreSizes, RefusesSizesNoSceneCanUseAndSaysWhich) {
    const struct {
        BlockSizes sizes;
        const char* says;
    } cases[] = {
        {{-1, 4, 0, 0}, "negative block size pe_n = -1"},
        {{10, -4, 0, 0}, "negative block size wa_n"},
        {{10, 4, -1, 0}, "negative block size glue_n"},
        {{10, 4, 0, INT_MIN}, "negative block size bomb_n"},
        {{9, 4, 0, 0}, "fewer than the 10 discs"},
        {{10, 3, 0, 0}, "fewer than the 4 walls"},
        {{10, 4, INT_MAX, 1}, "more than an int counts"},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, "more than an int counts"},
        {{9000, 4, 0, 0}, "more than the limit"},
        {{10, 100000, 0, 0}, "more than the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            ElementStore store(c.sizes);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.says), std::string::npos)
                << refused.what();
        }
    }
    // The smallest sizes the starting scene fits, and a store with no glue
    // or bomb slots, are fine.
    ElementStore smallest(kStartDiscs, kBoxWallCount, 0, 0);
    // Config fills the starting scene into the smallest store it fits.
    Config(smallest.pe_n(), smallest.wa_n(), smallest.glue_n(), smallest.elements());
    EXPECT_EQ(CountInUse(smallest.elements(), AllSlots(smallest.blocks())), 14);
}

// The spawn counter is process state: each test puts it back.
class SpawnCounterTest : public ::testing::Test {
protected:
    // Restoring on destruction keeps later tests from seeing ids left by this one, whatever order
    // they run in.
    ~SpawnCounterTest() override { SetNextSpawnId(saved_); }
    // Initialised before the test body runs, so it holds the counter as it was when the fixture
    // was built.
    const int saved_ = NextSpawnId();
};

TEST_F(SpawnCounterTest, SetValueIsTheNextDropsClusterId) {
    CoreScene s;
    SetNextSpawnId(12345);
    // The drop takes the counter's value as its cluster id, and the counter moves on by one.
    AddParticle(s.e, 2, s.store.pe_n(), s.store.wa_n());
    EXPECT_EQ(s.e[0].cluster_id, 12345);
    EXPECT_EQ(NextSpawnId(), 12346);
}

TEST_F(SpawnCounterTest, WrapsFromIntMaxToIntMin) {
    CoreScene s;
    SetNextSpawnId(INT_MAX);
    // The first drop takes INT_MAX; the counter then wraps, so the second drop gets INT_MIN.
    AddParticle(s.e, 0, s.store.pe_n(), s.store.wa_n());
    AddParticle(s.e, 0, s.store.pe_n(), s.store.wa_n());
    EXPECT_EQ(s.e[0].cluster_id, INT_MAX);
    EXPECT_EQ(s.e[1].cluster_id, INT_MIN);
    EXPECT_EQ(NextSpawnId(), INT_MIN + 1);
}

// Arguments that would write outside a routine's row or block stop a debug
// build; an optimised build does not check them.
TEST(IndexContracts, DebugBuildStopsOnArgumentsOutsideTheirBlock) {
#ifdef NDEBUG
    // With NDEBUG the assertions are gone, so the calls would not die and the test has nothing to
    // check.
    GTEST_SKIP() << "assertions are compiled out";
#else
    // The threadsafe style re-runs the test binary for each death check rather than forking the
    // running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        // Each case is a lambda with no captures, which converts to this plain function pointer.
        void (*call)(CoreScene&);
    } cases[] = {
        {"CalcPairForce with j past the walls",
         [](CoreScene& s) { CalcPairForce(s.e, s.store.pe_n(), 0, s.store.glue_start(), 1, 0); }},
        {"CalcPairForce with j below i",
         [](CoreScene& s) { CalcPairForce(s.e, s.store.pe_n(), 3, 2, 1, 0); }},
        {"CalcPairForce with i a wall",
         [](CoreScene& s) {
             CalcPairForce(s.e, s.store.pe_n(), s.WallSlot(0), s.WallSlot(1), 1, 0);
         }},
        {"TryBond with j a wall",
         [](CoreScene& s) {
             TryBond(s.e, s.store.pe_n(), s.store.wa_n(), s.store.glue_n(), s.store.bomb_n(), 0,
                     s.WallSlot(0), 1, 0);
         }},
        {"TryBond with i negative",
         [](CoreScene& s) {
             TryBond(s.e, s.store.pe_n(), s.store.wa_n(), s.store.glue_n(), s.store.bomb_n(), -1, 2,
                     1, 0);
         }},
        {"BurstCluster on a bomb slot",
         [](CoreScene& s) {
             BurstCluster(s.e, s.store.bomb_start(), s.store.bomb_start(), s.store.size());
         }},
        {"InitElement on a glue slot",
         [](CoreScene& s) {
             // History() is the count a particle slot takes, so here only the slot is out of
             // place, and in the next case only the count.
             InitElement(s.e, s.store.glue_start(), s.History(), true, 3, 0, 0, 0, 0, 0, 0);
         }},
        {"InitElement with a count beyond the row",
         [](CoreScene& s) { InitElement(s.e, 0, s.History() + 1, true, 3, 0, 0, 0, 0, 0, 0); }},
        {"BurstCluster on a glue slot",
         [](CoreScene& s) {
             BurstCluster(s.e, s.store.glue_start(), s.store.bomb_start(), s.store.size());
         }},
        {"BurstCluster over a bond naming slot 9999",
         [](CoreScene& s) {
             // The bond names slot 9999, outside any store these scenes build.
             s.Particle(0, 0, 0).neighbors.push_back(9999);
             BurstCluster(s.e, 0, s.store.bomb_start(), s.store.size());
         }},
        {"a glue element naming slot 9999",
         [](CoreScene& s) {
             s.Particle(0, 0, 0);
             s.Glue(0).exists = true;
             s.Glue(0).glue_b = 9999;
             s.Step();
         }},
        {"RemoveDisc of a disc bonded to slot 9999",
         [](CoreScene& s) {
             s.Particle(0, 0, 0).neighbors.push_back(9999);
             RemoveDisc(s.e, s.store.blocks(), 0);
         }},
        {"Config with too few particle slots",
         [](CoreScene& s) { Config(kStartDiscs - 1, s.store.wa_n(), s.store.glue_n(), s.e); }},
        {"RemoveDisc on a wall",
         [](CoreScene& s) { RemoveDisc(s.e, s.store.blocks(), s.WallSlot(0)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case; the failing call runs in the death test's child, and the
        // empty pattern accepts any message.
        CoreScene s;
        EXPECT_DEATH(c.call(s), "");
    }
#endif
}

}  // namespace
}  // namespace Kornbel::testing
