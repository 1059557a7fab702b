// One Kornbel time step on each settled scene.
#include <benchmark/benchmark.h>

#include <array>

#include "core/kornbel.h"
#include "scenes.h"

namespace KornbelBench {

namespace {

// What the results table shows of a scene besides its timings.
void DescribeScene(benchmark::State& state, const SceneRecipe& recipe,
                   const Kornbel::ElementStore& store) {
    state.counters["discs"] =
        Kornbel::CountInUse(store.elements(), Kornbel::ParticleBlock(store.blocks()));
    state.counters["bonds"] =
        Kornbel::CountInUse(store.elements(), Kornbel::GlueBlock(store.blocks()));
    state.counters["bombs"] =
        Kornbel::CountInUse(store.elements(), Kornbel::BombBlock(store.blocks()));
    state.counters["contacts"] = CountContacts(store);
    state.counters["box_width"] = recipe.box.width;
    state.counters["box_height"] = recipe.box.height;
}

// Stepping a settled pile leaves it settled, so every iteration times the
// same kind of step without restoring the state in between. The store's
// routine keeps its Verlet list across iterations, as in the window.
void BM_KornbelStep(benchmark::State& state, const SceneRecipe& recipe) {
    const auto store = SettledScene(recipe);
    std::array<double, 10> param{};
    for (auto _ : state) {
        Kornbel::CalcStep(*store, kTimeStep, param.data());
        benchmark::ClobberMemory();
    }
    DescribeScene(state, recipe, *store);
}

// The same step keeping the energy ledger: its cost against kornbel_step.
void BM_KornbelStepWithLedger(benchmark::State& state, const SceneRecipe& recipe) {
    const auto store = SettledScene(recipe);
    store->StartLedger();
    std::array<double, 10> param{};
    for (auto _ : state) {
        Kornbel::CalcStep(*store, kTimeStep, param.data());
        benchmark::ClobberMemory();
    }
    DescribeScene(state, recipe, *store);
}

// The array routine, which keeps nothing between steps: it finds the pairs
// afresh each step, scanning every history row for pairs to reset.
void BM_KornbelArrayStep(benchmark::State& state, const SceneRecipe& recipe) {
    const auto store = SettledScene(recipe);
    std::array<double, 10> param{};
    for (auto _ : state) {
        Kornbel::CalcStep(store->pe_n(), store->wa_n(), store->glue_n(), store->bomb_n(),
                          store->elements(), kTimeStep, param.data());
        benchmark::ClobberMemory();
    }
    state.counters["discs"] = recipe.discs;
}

const bool kRegistered = [] {
    for (const auto* scenes : {&BenchScenes(), &ScalingScenes()}) {
        for (const SceneRecipe& recipe : *scenes) {
            benchmark::RegisterBenchmark(("kornbel_step/" + recipe.name).c_str(), BM_KornbelStep,
                                         recipe)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("kornbel_array_step/" + recipe.name).c_str(),
                                         BM_KornbelArrayStep, recipe)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (const SceneRecipe& recipe : BenchScenes()) {
        benchmark::RegisterBenchmark(("kornbel_step_ledger/" + recipe.name).c_str(),
                                     BM_KornbelStepWithLedger, recipe)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

}  // namespace KornbelBench
