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
Box2DScene& SettledBox2DScene(const SceneRecipe& recipe, bool continuous_collision) {
    static std::map<std::pair<std::string, bool>, std::unique_ptr<Box2DScene>> scenes;
    auto& scene = scenes[{recipe.name, continuous_collision}];
    if (!scene) {
        scene =
            std::make_unique<Box2DScene>(*SettledScene(recipe), recipe.box, continuous_collision);
    }
    return *scene;
}

void BM_Box2DStep(benchmark::State& state, const SceneRecipe& recipe, bool continuous_collision) {
    Box2DScene& scene = SettledBox2DScene(recipe, continuous_collision);
    for (auto _ : state) {
        scene.Step();
        benchmark::ClobberMemory();
    }
    state.counters["discs"] = recipe.discs;
    state.counters["contacts"] = scene.TouchingContacts();
}

const bool kRegistered = [] {
    for (const auto* scenes : {&BenchScenes(), &ScalingScenes()}) {
        for (const SceneRecipe& recipe : *scenes) {
            benchmark::RegisterBenchmark(("box2d_step/" + recipe.name).c_str(), BM_Box2DStep,
                                         recipe, true)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("box2d_discrete_step/" + recipe.name).c_str(),
                                         BM_Box2DStep, recipe, false)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace

}  // namespace KornbelBench
