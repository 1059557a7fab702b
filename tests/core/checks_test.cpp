// KORNBEL_ASSERT and its handler, the core routines' checks of their
// documented preconditions, and the element store's validate pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/constants.h"
#include "core/element_store.h"
#include "core/kornbel_assert.h"
#include "core_fixture.h"
#include "failed_check.h"
#include "play/time/frame_schedule.h"

namespace Kornbel::testing {
namespace {

TEST(Checks, AFailedCheckHandsItsTextFileAndLineToTheHandler) {
    SKIP_WITHOUT_CHECKS();
    ThrowingChecks throwing;
    const int line = __LINE__ + 2;
    try {
        KORNBEL_ASSERT(1 + 1 == 3);
        FAIL() << "the check did not fire";
    } catch (const FailedCheck& failed) {
        EXPECT_EQ(failed.condition, "1 + 1 == 3");
        EXPECT_NE(failed.file.find("checks_test.cpp"), std::string::npos) << failed.file;
        EXPECT_EQ(failed.line, line);
    }
}

// Compiled out, a check costs nothing: its condition is not even evaluated.
TEST(Checks, TheConditionIsEvaluatedOnlyWhereChecksAreKept) {
    int evaluated = 0;
    const auto holds = [&evaluated] {
        ++evaluated;
        return true;
    };
    KORNBEL_ASSERT(holds());
    EXPECT_EQ(evaluated, kAssertsActive ? 1 : 0);
}

TEST(Checks, SettingAHandlerHandsBackTheOneItReplacesAndNullTheDefault) {
    const AssertHandler mine = [](const char*, const char*, int) {};
    const AssertHandler original = SetAssertHandler(mine);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(SetAssertHandler(nullptr), mine);
    EXPECT_EQ(SetAssertHandler(original), original);
}

// The default handler says which check failed and where, then the program
// aborts; so it does when a handler returns, lest the code run on.
TEST(ChecksDeathTest, AFailedCheckAbortsUnlessItsHandlerThrows) {
    SKIP_WITHOUT_CHECKS();
    EXPECT_DEATH_IF_SUPPORTED(KORNBEL_ASSERT(2 < 1),
                              "checks_test.cpp:[0-9]+: Kornbel check failed: 2 < 1");
    EXPECT_DEATH_IF_SUPPORTED(
        {
            SetAssertHandler([](const char*, const char*, int) {});
            KORNBEL_ASSERT(2 < 1);
        },
        "");
}

// Each call breaks a range its routine's comment in kornbel.h or blocks.h
// states; the check fires before the routine touches the array.
TEST(Checks, CoreRoutinesRefuseCallsOutsideTheirDocumentedRanges) {
    SKIP_WITHOUT_CHECKS();
    struct Misuse {
        const char* what;
        std::function<void(CoreScene&)> call;
    };
    const Misuse misuses[] = {
        {"InitElement at a negative slot",
         [](CoreScene& s) { InitElement(s.e, -1, 0, true, 3, 0, 0, 0, 0, 0, 0); }},
        {"InitElement zeroing more history than a row holds",
         [](CoreScene& s) { InitElement(s.e, 0, s.History() + 1, true, 3, 0, 0, 0, 0, 0, 0); }},
        {"InitElement zeroing history of a glue slot",
         [](CoreScene& s) {
             InitElement(s.e, s.store.glue_start(), 1, true, 3, 0, 0, 0, 0, 0, 0);
         }},
        {"Config with fewer particle slots than the starting scene",
         [](CoreScene& s) { Config(kStartDiscs - 1, s.store.wa_n(), 0, s.e); }},
        {"PlaceBoxWalls with fewer wall slots than the box",
         [](CoreScene& s) { PlaceBoxWalls(s.e, s.store.pe_n(), kBoxWallCount - 1); }},
        {"AddParticle with a negative block", [](CoreScene& s) { AddParticle(s.e, 0, -1, 4); }},
        {"CalcPairForce of a pair out of order",
         [](CoreScene& s) { CalcPairForce(s.e, s.store.pe_n(), 3, 2, 1, 0); }},
        {"TryBond of a particle with itself", [](CoreScene& s) { s.Bond(2, 2, 1, 0); }},
        {"TryBond with a negative glue block",
         [](CoreScene& s) { TryBond(s.e, s.store.pe_n(), s.store.wa_n(), -1, 0, 2, 3, 1, 0); }},
        {"RelabelCluster of a negative slot", [](CoreScene& s) { RelabelCluster(s.e, -1, 0, 1); }},
        {"BurstCluster of a slot past bomb_start",
         [](CoreScene& s) {
             BurstCluster(s.e, s.store.bomb_start(), s.store.bomb_start(), s.store.size());
         }},
        {"CalcContacts with a negative block",
         [](CoreScene& s) { CalcContacts(s.store.pe_n(), -1, 0, 0, s.e); }},
        {"CalcStep with nowhere to write its diagnostics",
         [](CoreScene& s) { CalcStep(s.store, kTimeStep, nullptr); }},
        {"RemoveDisc of a wall slot",
         [](CoreScene& s) { RemoveDisc(s.e, s.store.blocks(), s.WallSlot(0)); }},
    };
    ThrowingChecks throwing;
    for (const Misuse& misuse : misuses) {
        CoreScene scene;
        EXPECT_THROW(misuse.call(scene), FailedCheck) << misuse.what;
    }
}

// A sound scene: the cluster 0-1-2 bonded by two glue elements, disc 3
// alone, a live bomb.
CoreScene& Bonded(CoreScene& s) {
    for (int i = 0; i < 4; ++i) s.Particle(i, 6.0 * i, 0);
    s.Bond(0, 1, 1, 0);
    s.Bond(1, 2, 1, 0);
    s.Bomb(0, 0, 20);
    return s;
}

// Each fault breaks one invariant of the store; the pass finds every one.
TEST(StoreValidate, FindsEachBrokenInvariant) {
    SKIP_WITHOUT_CHECKS();
    ThrowingChecks throwing;
    {
        CoreScene sound;
        ASSERT_EQ(Bonded(sound).Glues(), 2);
        EXPECT_NO_THROW(sound.store.Validate());
        // Taking a disc out the way blocks.h says keeps the store sound.
        RemoveDisc(sound.e, sound.store.blocks(), 1);
        EXPECT_NO_THROW(sound.store.Validate());
    }
    struct Fault {
        const char* what;
        std::function<void(CoreScene&)> make;
    };
    const Fault faults[] = {
        {"a one-sided bond", [](CoreScene& s) { std::erase(s.e[1].neighbors, 0); }},
        {"a bond to a disc cleared by hand", [](CoreScene& s) { s.e[2].exists = false; }},
        {"a bond to itself", [](CoreScene& s) { s.e[3].neighbors.push_back(3); }},
        {"a cluster size other than its discs'", [](CoreScene& s) { s.e[3].cluster_size = 2; }},
        {"a cluster whose discs disagree on its id", [](CoreScene& s) { s.e[2].cluster_id = 77; }},
        {"a bond without its glue", [](CoreScene& s) { s.Glue(0).exists = false; }},
        {"two glue elements for one bond", [](CoreScene& s) { s.Glue(5) = s.Glue(0); }},
        {"a glue element naming no bond",
         [](CoreScene& s) {
             s.Glue(5) = s.Glue(0);
             s.Glue(5).glue_b = 3;
         }},
        {"a glue element naming a wall", [](CoreScene& s) { s.Glue(0).glue_b = s.WallSlot(0); }},
        {"a bomb past its life", [](CoreScene& s) { s.BombSlot(0).life = kBombLife + 1; }},
        {"a disc on another disc's history rows",
         [](CoreScene& s) { s.e[1].spring_n = s.e[0].spring_n; }},
        {"a glue record with history rows",
         [](CoreScene& s) { s.Glue(3).spring_t = s.e[0].spring_t; }},
    };
    for (const Fault& fault : faults) {
        CoreScene scene;
        fault.make(Bonded(scene));
        EXPECT_THROW(scene.store.Validate(), FailedCheck) << fault.what;
    }
}

// The window's schedule, and one kind dropped often into tiny blocks so that
// every block runs full and clusters burst: the store is sound after every
// time step.
TEST(StoreValidate, HoldsAfterEveryStepOfRunsThatFillEveryBlock) {
    SKIP_WITHOUT_CHECKS();
    ThrowingChecks throwing;
    struct Run {
        BlockSizes blocks;
        ScheduleOptions options;
        int frames;
    };
    const Run runs[] = {
        {kWindowBlocks, {}, 1200},
        {{14, 4, 2, 3}, {.drop_interval = 5, .kinds = 1}, 1500},
    };
    int burst = 0;
    for (const Run& run : runs) {
        ElementStore store(run.blocks);
        FrameSchedule schedule(store, run.options);
        int frame = 0;
        try {
            store.Validate();
            for (frame = 1; frame <= run.frames; ++frame) {
                burst += schedule.Frame({.after = [&store] { store.Validate(); }}).discs_burst;
            }
        } catch (const FailedCheck& failed) {
            ADD_FAILURE() << failed.condition << " (" << failed.file << ":" << failed.line
                          << ") in frame " << frame << " of " << run.blocks.pe_n
                          << " particle slots";
        }
    }
    EXPECT_GT(burst, 0);
}

}  // namespace
}  // namespace Kornbel::testing
