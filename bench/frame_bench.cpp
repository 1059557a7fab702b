// A whole frame as the window makes it, ten time steps and the drawing of the
// scene into a fresh 450 x 450 image, and the drawing on its own.
#include <benchmark/benchmark.h>

#include <QImage>
#include <array>

#include "kornbel.h"
#include "scene_painter.h"
#include "scenes.h"

namespace KornbelBench {

namespace {

constexpr int kPictureSize = 450;
constexpr double kHomeScale = kPictureSize / 90.0;
constexpr double kZoomFactor = 1.5;

// The home zoom, zoomed out with the window's ">" button until the whole box
// is in the picture, so every disc is drawn.
double ViewScale(const Box& box) {
    double scale = kHomeScale;
    while (scale * box.height > kPictureSize) scale /= kZoomFactor;
    return scale;
}

void DrawFrame(const Kornbel::ElementStore& store, double scale) {
    QImage frame(kPictureSize, kPictureSize, QImage::Format_RGB32);
    Kornbel::DrawScene(frame, store.elements(), store.pe_n(), store.wa_n(), store.glue_n(), scale);
    benchmark::DoNotOptimize(frame.constBits());
}

void BM_Frame(benchmark::State& state, const SceneRecipe& recipe) {
    const auto store = SettledScene(recipe);
    const double scale = ViewScale(recipe.box);
    std::array<double, 10> param{};
    for (auto _ : state) {
        for (int s = 0; s < Kornbel::FrameSchedule::kStepsPerFrame; ++s) {
            Kornbel::CalcStep(store->pe_n(), store->wa_n(), store->glue_n(), store->bomb_n(),
                              store->elements(), kTimeStep, param.data());
        }
        DrawFrame(*store, scale);
    }
    state.counters["discs"] = recipe.discs;
}

void BM_Draw(benchmark::State& state, const SceneRecipe& recipe) {
    const auto store = SettledScene(recipe);
    const double scale = ViewScale(recipe.box);
    for (auto _ : state) DrawFrame(*store, scale);
    state.counters["discs"] = recipe.discs;
}

const bool kRegistered = [] {
    for (const SceneRecipe& recipe : BenchScenes()) {
        benchmark::RegisterBenchmark(("frame/" + recipe.name).c_str(), BM_Frame, recipe)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("draw/" + recipe.name).c_str(), BM_Draw, recipe)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

}  // namespace KornbelBench
