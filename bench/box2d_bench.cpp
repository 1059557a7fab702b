// One Box2D time step on each scene, for comparison with kornbel_step: with
// Box2D's defaults, and without its continuous collision.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "box2d_scene.h"
#include "scenes.h"

namespace KornbelBench {

namespace {

// Box2D's settling takes seconds, so each scene is built once and stepped on
// by every run of its benchmark; a settled pile stays settled.
Box2DScene& SettledBox2DScene(const SceneSpec& spec, bool continuous_collision) {
    static std::map<std::pair<std::string, bool>, std::unique_ptr<Box2DScene>> scenes;
    auto& scene = scenes[{spec.name, continuous_collision}];
    if (!scene) {
        scene = std::make_unique<Box2DScene>(*SettledScene(spec), spec.box, continuous_collision);
    }
    return *scene;
}

void BM_Box2DStep(benchmark::State& state, const SceneSpec& spec, bool continuous_collision) {
    Box2DScene& scene = SettledBox2DScene(spec, continuous_collision);
    for (auto _ : state) {
        scene.Step();
        benchmark::ClobberMemory();
    }
    state.counters["discs"] = spec.discs;
    state.counters["contacts"] = scene.TouchingContacts();
}

const bool kRegistered = [] {
    for (const SceneSpec& spec : BenchScenes()) {
        benchmark::RegisterBenchmark(("box2d_step/" + spec.name).c_str(), BM_Box2DStep, spec, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("box2d_discrete_step/" + spec.name).c_str(), BM_Box2DStep,
                                     spec, false)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

}  // namespace KornbelBench
