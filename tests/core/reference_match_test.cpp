// The core's contact pass skips work that cannot change any result; these
// runs compare it bit for bit with a plain visit of every pair and slot, both
// as the array routines run it (a fresh pair list every step) and as a store
// runs it (a Verlet list kept across steps).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "core_fixture.h"
#include "play/state/state_hash.h"
#include "play/time/frame_schedule.h"
#include "reference_core.h"

namespace Kornbel::testing {
namespace {

constexpr double kDt = kTimeStep;

void StepByArray(ElementStore& s, double* param) {
    CalcStep(s.pe_n(), s.wa_n(), s.glue_n(), s.bomb_n(), s.elements(), kDt, param);
}
void StepByStore(ElementStore& s, double* param) { CalcStep(s, kDt, param); }
void StepPlain(ElementStore& s, double* param) {
    ReferenceCalcStep(s.pe_n(), s.wa_n(), s.glue_n(), s.bomb_n(), s.elements(), kDt, param);
}

// Equal states, or a failure naming the first slot and field that differ and
// both values.
::testing::AssertionResult SameState(const ElementStore& actual, const ElementStore& expected) {
    if (HashStore(actual) == HashStore(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << FirstDifference(actual, expected);
}

// One scene three times over: stepped by the array routine, by the store's
// routine and by the plain reference, compared after every step.
struct Triplet {
    explicit Triplet(int pe_n = 24, int wa_n = 4, int glue_n = 3, int bomb_n = 12)
        : scenes{CoreScene(pe_n, wa_n, glue_n, bomb_n), CoreScene(pe_n, wa_n, glue_n, bomb_n),
                 CoreScene(pe_n, wa_n, glue_n, bomb_n)} {}

    void ForEach(const std::function<void(CoreScene&)>& change) {
        for (CoreScene& s : scenes) change(s);
    }

    void StepUnchecked() {
        StepByArray(scenes[0].store, scenes[0].param);
        StepByStore(scenes[1].store, scenes[1].param);
        StepPlain(scenes[2].store, scenes[2].param);
        ++steps;
    }

    // Fails the current test when either fast path parted from the plain one.
    void Check() const {
        ASSERT_TRUE(SameState(scenes[0].store, scenes[2].store)) << "array routine, step " << steps;
        ASSERT_TRUE(SameState(scenes[1].store, scenes[2].store)) << "store routine, step " << steps;
    }

    void Step() {
        StepUnchecked();
        Check();
    }

    std::array<CoreScene, 3> scenes;
    int steps = 0;
};

// A mismatch names the first slot and field that differ, with both values
// and their bits.
TEST(ReferenceMatch, MismatchNamesSlotFieldAndBothValues) {
    const struct {
        const char* name;
        void (*change)(CoreScene&);
        const char* says;
    } cases[] = {
        {"velocity", [](CoreScene& s) { s.e[3].vx = std::nextafter(0.25, 1.0); },
         "slot 3 (particle 3), vx: 0.25000000000000006 (0x3fd0000000000001) against 0.25 "
         "(0x3fd0000000000000)"},
        {"history", [](CoreScene& s) { s.e[3].spring_t[s.WallSlot(1)] = -0.0; },
         "slot 3 (particle 3), spring_t[21]: -0 (0x8000000000000000) against 0 "},
        {"bond list", [](CoreScene& s) { s.e[3].neighbors.push_back(5); },
         "slot 3 (particle 3), fields differ: neighbors[0] = 5 against spring_n[0]"},
        {"bomb", [](CoreScene& s) { s.Bomb(1, 0, 0); },
         "slot 35 (bomb 1), exists: true against false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreScene changed, same;
        for (CoreScene* s : {&changed, &same}) s->Particle(3, 1, 2).vx = 0.25;
        c.change(changed);
        const ::testing::AssertionResult result = SameState(changed.store, same.store);
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.message()).find(c.says), std::string::npos)
            << result.message();
        EXPECT_TRUE(SameState(same.store, same.store));
    }
}

// The window's schedule drives the store's routine; the array routine and the
// plain pass follow step by step on twins, with the same drops and resets.
TEST(ReferenceMatch, WindowScheduleWithResets) {
    ElementStore by_schedule(kWindowBlocks);
    ElementStore by_array(kWindowBlocks);
    ElementStore plain(kWindowBlocks);
    FrameSchedule schedule(by_schedule);
    double param_array[10] = {};
    double param_plain[10] = {};
    const auto reset_twins = [&] {
        for (ElementStore* s : {&by_array, &plain}) {
            s->ClearHistory();
            Config(s->pe_n(), s->wa_n(), s->glue_n(), s->elements());
        }
    };
    schedule.Reset();
    reset_twins();
    for (int tick = 1; tick <= 6000; ++tick) {
        if (const std::optional<int> kind = schedule.NextDrop()) {
            for (ElementStore* s : {&by_array, &plain}) {
                AddParticle(s->elements(), *kind, s->pe_n(), s->wa_n());
            }
        }
        schedule.Frame({.after = [&] {
            StepByArray(by_array, param_array);
            StepPlain(plain, param_plain);
        }});
        // The frame's last step; the states are compared once per frame.
        const auto where = [&] {
            return "tick " + std::to_string(tick) + ", step " + std::to_string(schedule.step());
        };
        ASSERT_TRUE(SameState(by_schedule, plain)) << "store routine, " << where();
        ASSERT_TRUE(SameState(by_array, plain)) << "array routine, " << where();
        ASSERT_EQ(schedule.param()[1], param_plain[1]) << "tick " << tick;
        if (tick % 2500 == 0) {
            schedule.Reset();
            reset_twins();
        }
    }
}

// Dense random scenes: coincident centres, fixed particles, stale history at
// far partners, particles far outside the box, bombs and two kinds that bond
// and burst a lot, in tiny blocks that run full.
void FillRandomScene(CoreScene& scene, unsigned seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(rng()) / 4294967296.0);
    };
    scene.Wall(0, -20, 0, 0.5 * 3.1415926535);
    scene.Wall(1, 20, 0, 0.5 * 3.1415926535);
    scene.Wall(3, 0, -45, 0);
    const int pe_n = scene.store.pe_n();
    for (int i = 0; i < pe_n; ++i) {
        if (rng() % 5 == 0) continue;
        const bool on_previous = i > 0 && scene.e[i - 1].exists && rng() % 6 == 0;
        const double x = on_previous ? scene.e[i - 1].x : uniform(-15, 15);
        const double y = on_previous ? scene.e[i - 1].y : uniform(-44, -20);
        InitElement(scene.e, i, scene.History(), true, uniform(1, 4), x, y, uniform(0, 6),
                    uniform(-3, 3), uniform(-3, 3), uniform(-1, 1));
        scene.e[i].type = static_cast<int>(rng() % 2);
        scene.e[i].cluster_id = 100 + i;
        scene.e[i].movable = rng() % 8 != 0;
    }
    for (int i = 0; i < pe_n; ++i) {
        for (int j = i + 1; j < scene.History(); ++j) {
            if (rng() % 10 == 0) scene.e[i].spring_n[j] = uniform(-50, 50);
            if (rng() % 10 == 0) scene.e[i].spring_t[j] = -0.0;
        }
    }
    if (scene.e[3].exists) scene.e[3].x = 1e6;
    for (int k = 0; k < 8; ++k) scene.Bomb(k, uniform(-15, 15), uniform(-44, -20), 6, 50);
}

TEST(ReferenceMatch, DenseRandomScenes) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Triplet t;
        t.ForEach([&](CoreScene& s) { FillRandomScene(s, seed); });
        for (int k = 0; k < 300; ++k) ASSERT_NO_FATAL_FAILURE(t.Step());
    }
}

// The store's contact pass alone, gravity included, after steps that built
// its list, matches the plain pass.
TEST(ReferenceMatch, StoreContactPassAfterSteps) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        Triplet t;
        t.ForEach([&](CoreScene& s) { FillRandomScene(s, seed); });
        for (int k = 0; k < 10; ++k) ASSERT_NO_FATAL_FAILURE(t.Step());
        CalcContacts(t.scenes[1].store);
        CoreScene& plain = t.scenes[2];
        ReferenceCalcContacts(plain.store.pe_n(), plain.store.wa_n(), plain.store.glue_n(),
                              plain.store.bomb_n(), plain.e);
        EXPECT_TRUE(SameState(t.scenes[1].store, plain.store));
    }
}

// Whatever a caller changes between two steps, the store's next step still
// matches the plain one: each edit is made to all three copies of a dense
// random scene in mid-run.
TEST(ReferenceMatch, EditsBetweenSteps) {
    constexpr double kHalfSkin = VerletList::kSkin / 2;
    struct Edit {
        const char* what;
        std::function<void(CoreScene&)> apply;
    };
    const Edit edits[] = {
        {"move just within half the skin", [](CoreScene& s) { s.e[5].x += 0.999 * kHalfSkin; }},
        {"move just beyond half the skin", [](CoreScene& s) { s.e[5].x += 1.001 * kHalfSkin; }},
        {"teleport onto another particle",
         [](CoreScene& s) {
             s.e[6].x = s.e[9].x + 1;
             s.e[6].y = s.e[9].y;
         }},
        {"drag with the velocity of a grab",
         [](CoreScene& s) {
             s.e[7].vx = 400;
             s.e[7].vy = -300;
         }},
        {"fill a slot", [](CoreScene& s) { AddParticle(s.e, 1, s.store.pe_n(), s.store.wa_n()); }},
        {"free a slot", [](CoreScene& s) { s.e[8].exists = false; }},
        {"grow a radius", [](CoreScene& s) { s.e[10].r = 5; }},
        {"fix a particle", [](CoreScene& s) { s.e[11].movable = false; }},
        {"zero the history", [](CoreScene& s) { s.store.ClearHistory(); }},
        {"new scene in the same array",
         [](CoreScene& s) {
             s.store.ClearHistory();
             Config(s.store.pe_n(), s.store.wa_n(), s.store.glue_n(), s.e);
         }},
        {"history written by hand",
         [](CoreScene& s) {
             for (int j = 1; j < s.store.pe_n(); j += 3) s.e[0].spring_n[j] = 2.5;
             s.e[12].spring_t[20] = -0.0;
             s.store.NoteHistoryWritten();
         }},
        {"wall history written by hand",
         [](CoreScene& s) {
             s.e[4].spring_n[s.WallSlot(0)] = 1.5;
             s.e[13].spring_t[s.WallSlot(2)] = -0.0;  // the absent wall
             s.store.NoteHistoryWritten();
         }},
        {"move a wall into the pile", [](CoreScene& s) { s.e[s.WallSlot(3)].y += 5; }},
        {"turn a wall", [](CoreScene& s) { s.e[s.WallSlot(0)].theta = 0.45 * 3.1415926535; }},
        {"thicken a wall", [](CoreScene& s) { s.e[s.WallSlot(1)].r = 4; }},
        {"remove a wall", [](CoreScene& s) { s.e[s.WallSlot(1)].exists = false; }},
        // The scene's history at the absent wall's slot meets it.
        {"add a wall across the pile", [](CoreScene& s) { s.Wall(2, 0, -30, 0); }},
    };
    for (const Edit& edit : edits) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(edit.what);
            SCOPED_TRACE(seed);
            Triplet t;
            t.ForEach([&](CoreScene& s) { FillRandomScene(s, seed); });
            for (int k = 0; k < 20; ++k) ASSERT_NO_FATAL_FAILURE(t.Step());
            t.ForEach(edit.apply);
            for (int k = 0; k < 20; ++k) ASSERT_NO_FATAL_FAILURE(t.Step());
        }
    }
}

// Two discs a little more than the skin beyond touching, moved toward each
// other by hand: by just under half the skin each they stay apart, by just
// over they touch, and the list must have been rebuilt to see it. A disc just
// under half the skin from a wall touches it after either move: the wall must
// have been listed, or the list rebuilt.
TEST(ReferenceMatch, MovesAgainstTheSkin) {
    constexpr double kSkin = VerletList::kSkin;
    constexpr double kWallX = 20;
    constexpr double kWallReach = 3 + 0.01;
    for (const double share : {0.49, 0.51}) {
        SCOPED_TRACE(share);
        Triplet t(20, 4, 10, 10);
        // The first step closes the gaps by 1 * 0.005 and leaves the springs
        // an approach to act on.
        t.ForEach([](CoreScene& s) {
            s.Particle(0, 0, 0, 1).vx = 1;
            s.Particle(1, 6 + 1.01 * kSkin + 0.005, 0, 2);
            s.Particle(2, kWallX - kWallReach - 0.48 * kSkin - 0.005, 20, 3).vx = 1;
            s.Wall(0, kWallX, 0, 0.5 * 3.1415926535);
        });
        ASSERT_NO_FATAL_FAILURE(t.Step());
        t.ForEach([&](CoreScene& s) {
            s.e[0].x += share * kSkin;
            s.e[1].x -= share * kSkin;
            s.e[2].x += share * kSkin;
        });
        ASSERT_NO_FATAL_FAILURE(t.Step());
        const CoreScene& by_store = t.scenes[1];
        EXPECT_EQ(by_store.e[0].spring_n[1] != 0, share > 0.5);
        EXPECT_NE(by_store.e[2].spring_n[by_store.WallSlot(0)], 0);
    }
}

// Two stores of different sizes stepped in turn on one thread keep apart.
TEST(ReferenceMatch, TwoStoresInTurn) {
    Triplet small(12, 4, 2, 8);
    Triplet large;
    small.ForEach([](CoreScene& s) { FillRandomScene(s, 7); });
    large.ForEach([](CoreScene& s) { FillRandomScene(s, 8); });
    for (int k = 0; k < 100; ++k) {
        ASSERT_NO_FATAL_FAILURE(small.Step());
        ASSERT_NO_FATAL_FAILURE(large.Step());
    }
}

// Scenes that the grid or the blast index cannot order: the pass must fall
// back to visiting everything, as the plain pass does, without sorting by a
// NaN or overflowing a cell count.
TEST(ReferenceMatch, NonFiniteScenesFallBackToEveryVisit) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        void (*build)(CoreScene& s);
    } const cases[] = {
        {"particle with a NaN coordinate",
         [](CoreScene& s) {
             for (int i = 0; i < 8; ++i) s.Particle(i, 4.0 * i, 0, i % 2);
             s.e[5].y = kNaN;
             s.e[0].spring_n[5] = 3;  // history with it is reset: apart
         }},
        {"blasts with NaN centres among blasts in reach",
         [](CoreScene& s) {
             for (int i = 0; i < 5; ++i) s.Particle(i, -3.0 + 4 * i, 2, i);
             const double x[] = {1, kNaN, 5, kNaN, 9, -3, kNaN, 13};
             for (int k = 0; k < 8; ++k) s.Bomb(k, x[k], 0);
         }},
        {"particles too far apart for a finite span",
         [](CoreScene& s) {
             s.Particle(0, -1e308, 0);
             s.Particle(1, 1e308, 0);
             s.Particle(2, 0, 0, 1);
             s.Particle(3, 5, 0, 1);  // touching 2: bonds
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Triplet t(20, 4, 10, 10);
        t.ForEach(c.build);
        for (int k = 0; k < 20; ++k) ASSERT_NO_FATAL_FAILURE(t.Step());
    }
}

}  // namespace
}  // namespace Kornbel::testing
