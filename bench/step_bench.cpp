// One Kornbel time step on each settled scene.
#include <benchmark/benchmark.h>

#include <array>

#include "kornbel.h"
#include "scenes.h"

namespace KornbelBench {

namespace {

// What the results table shows of a scene besides its timings.
void DescribeScene(benchmark::State& state, const SceneSpec& spec,
                   const Kornbel::ElementStore& store) {
    state.counters["discs"] = CountExisting(store, 0, store.pe_n());
    state.counters["bonds"] = CountExisting(store, store.glue_start(), store.bomb_start());
    state.counters["bombs"] = CountExisting(store, store.bomb_start(), store.size());
    state.counters["contacts"] = CountContacts(store);
    state.counters["box_width"] = spec.box.width;
    state.counters["box_height"] = spec.box.height;
}

// Stepping a settled pile leaves it settled, so every iteration times the
// same kind of step without restoring the state in between.
void BM_KornbelStep(benchmark::State& state, const SceneSpec& spec) {
    const auto store = SettledScene(spec);
    std::array<double, 10> param{};
    for (auto _ : state) {
        Kornbel::CalcStep(store->pe_n(), store->wa_n(), store->glue_n(), store->bomb_n(),
                          store->elements(), kTimeStep, param.data());
        benchmark::ClobberMemory();
    }
    DescribeScene(state, spec, *store);
}

const bool kRegistered = [] {
    for (const SceneSpec& spec : BenchScenes()) {
        benchmark::RegisterBenchmark(("kornbel_step/" + spec.name).c_str(), BM_KornbelStep, spec)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

}  // namespace KornbelBench
