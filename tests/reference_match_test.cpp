// The core's contact pass skips work that cannot change any result; these
// runs compare it bit for bit with a plain visit of every pair and slot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "core_fixture.h"
#include "frame_schedule.h"
#include "reference_core.h"
#include "state_hash.h"

namespace Kornbel::testing {
namespace {

void StepBoth(ElementStore& fast, ElementStore& plain, double* param_fast, double* param_plain) {
    CalcStep(fast.pe_n(), fast.wa_n(), fast.glue_n(), fast.bomb_n(), fast.elements(), 0.005,
             param_fast);
    ReferenceCalcStep(plain.pe_n(), plain.wa_n(), plain.glue_n(), plain.bomb_n(), plain.elements(),
                      0.005, param_plain);
}

// The window's schedule drives the core's pass; the plain pass follows step
// by step on a twin, with the same drops and resets.
TEST(ReferenceMatch, WindowScheduleWithResets) {
    ElementStore fast(kWindowBlocks);
    ElementStore plain(kWindowBlocks);
    FrameSchedule schedule(fast);
    double param_plain[10] = {};
    const auto reset_plain = [&plain] {
        plain.ClearHistory();
        Config(plain.pe_n(), plain.wa_n(), plain.glue_n(), plain.elements());
    };
    schedule.Reset();
    reset_plain();
    for (int tick = 1; tick <= 6000; ++tick) {
        if (const std::optional<int> kind = schedule.NextDrop()) {
            AddParticle(plain.elements(), *kind, plain.pe_n(), plain.wa_n());
        }
        schedule.Frame({.after = [&] {
            ReferenceCalcStep(plain.pe_n(), plain.wa_n(), plain.glue_n(), plain.bomb_n(),
                              plain.elements(), FrameSchedule::dt, param_plain);
        }});
        ASSERT_EQ(HashStore(fast), HashStore(plain)) << "tick " << tick;
        ASSERT_EQ(schedule.param()[1], param_plain[1]) << "tick " << tick;
        if (tick % 2500 == 0) {
            schedule.Reset();
            reset_plain();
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
        CoreScene fast(24, 4, 3, 12);
        CoreScene plain(24, 4, 3, 12);
        FillRandomScene(fast, seed);
        FillRandomScene(plain, seed);
        for (int k = 0; k < 300; ++k) {
            StepBoth(fast.store, plain.store, fast.param, plain.param);
            ASSERT_EQ(HashStore(fast.store), HashStore(plain.store)) << "step " << k;
        }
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
        CoreScene fast, plain;
        c.build(fast);
        c.build(plain);
        for (int k = 0; k < 20; ++k) {
            StepBoth(fast.store, plain.store, fast.param, plain.param);
            ASSERT_EQ(HashStore(fast.store), HashStore(plain.store)) << "step " << k;
        }
    }
}

}  // namespace
}  // namespace Kornbel::testing
