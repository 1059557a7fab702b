// The browser benchmark's module (scripts/bench_browser.mjs): the native
// benchmark's settled 200-disc pile, stepped and drawn as the page draws, so
// that the browser's figures stand beside the native ones. Not part of the
// page.
#include <emscripten/emscripten.h>

#include <array>
#include <memory>

#include "canvas_recorder.h"
#include "play/picture/picture.h"
#include "play/time/time.h"
#include "scenes.h"

namespace {

constexpr int kPictureSide = 450;                                  // pixels
constexpr double kHomeScale = kPictureSide / Kornbel::Camera::lc;  // pixels per length unit

struct Bench {
    std::unique_ptr<Kornbel::ElementStore> store;
    std::array<double, 10> param{};
    double scale = kHomeScale;
    Kornbel::FramePainter painter;
    Kornbel::CanvasRecorder recorder;
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

}  // namespace

extern "C" {

// Builds and settles the 200-disc pile (a few seconds); returns its discs.
EMSCRIPTEN_KEEPALIVE int kornbel_bench_settle() {
    for (const KornbelBench::SceneRecipe& recipe : KornbelBench::BenchScenes()) {
        if (recipe.name != "200") continue;
        Bench& bench = TheBench();
        bench.store = KornbelBench::SettledScene(recipe);
        // As the native frame benchmark: zoomed out until the whole box shows.
        bench.scale = kHomeScale;
        while (bench.scale * recipe.box.height > kPictureSide)
            bench.scale /= Kornbel::Camera::kZoomFactor;
        return recipe.discs;
    }
    return 0;
}

// `count` time steps of the pile.
EMSCRIPTEN_KEEPALIVE void kornbel_bench_steps(int count) {
    Bench& bench = TheBench();
    for (int i = 0; i < count; ++i) {
        Kornbel::CalcStep(*bench.store, Kornbel::kTimeStep, bench.param.data());
    }
}

// A frame's ten steps and its picture recorded for the canvas, at
// `device_pixels` square and `ratio`; returns how many numbers
// kornbel_bench_numbers() holds.
EMSCRIPTEN_KEEPALIVE int kornbel_bench_frame(int device_pixels, double ratio) {
    Bench& bench = TheBench();
    kornbel_bench_steps(Kornbel::FrameSchedule::kStepsPerFrame);
    const Kornbel::FramePicture shown = Kornbel::SceneOf(*bench.store);
    const Kornbel::ViewMapping view(
        Kornbel::PictureSize::OfImage(device_pixels, device_pixels, ratio), bench.scale);
    bench.recorder.Begin(ratio);
    bench.painter.Draw(bench.recorder, view, shown);
    return static_cast<int>(bench.recorder.numbers().size());
}

EMSCRIPTEN_KEEPALIVE const double* kornbel_bench_numbers() {
    return TheBench().recorder.numbers().data();
}

}  // extern "C"
