// A whole frame as the window makes it, ten time steps and the drawing of the
// scene into a fresh 450 x 450 image, and the drawing on its own: with disc
// sprites (the window's drawing), without them (every disc filled in place,
// as before sprites) and with every overlay on.
#include <benchmark/benchmark.h>

#include <QImage>
#include <array>
#include <functional>
#include <vector>

#include "core/constants.h"
#include "core/kornbel.h"
#include "play/picture/picture.h"
#include "reference_painter.h"
#include "scene_painter.h"
#include "scenes.h"

namespace KornbelBench {

namespace {

constexpr int kPictureSize = 450;
constexpr double kHomeScale = kPictureSize / Kornbel::Camera::lc;

// The home zoom, zoomed out with the window's ">" button until the whole box
// is in the picture, so every disc is drawn.
double ViewScale(const Box& box) {
    double scale = kHomeScale;
    while (scale * box.height > kPictureSize) scale /= Kornbel::Camera::kZoomFactor;
    return scale;
}

// One way of drawing a frame of a scene into a fresh image.
using Drawing = std::function<void(const Kornbel::ElementStore&, double scale)>;

// The window's drawing; the painter keeps its sprites from frame to frame.
Drawing WithSprites(const Kornbel::Overlays& overlays) {
    return [painter = std::make_shared<Kornbel::ScenePainter>(), overlays](
               const Kornbel::ElementStore& store, double scale) {
        QImage frame(kPictureSize, kPictureSize, QImage::Format_RGB32);
        painter->DrawScene(frame, store.elements(), store.pe_n(), store.wa_n(), store.glue_n(),
                           store.bomb_n(), scale, overlays);
        benchmark::DoNotOptimize(frame.constBits());
    };
}

void WithoutSprites(const Kornbel::ElementStore& store, double scale) {
    QImage frame(kPictureSize, kPictureSize, QImage::Format_RGB32);
    Kornbel::reference::DrawSceneReference(frame, store.elements(), store.pe_n(), store.wa_n(),
                                           store.glue_n(), scale);
    benchmark::DoNotOptimize(frame.constBits());
}

// Bomb positions of the scene and, for the blast overlay, the same bombs
// spread over the pile with every life from fresh to spent: the scene parks
// its bombs outside the box, where a blast is never drawn. The frame
// benchmarks step with the parked bombs and draw with the shown ones.
class BombsInView {
public:
    BombsInView(const Kornbel::ElementStore& store, const Box& box) {
        const Kornbel::Element* bombs = store.elements() + store.bomb_start();
        for (int k = 0; k < store.bomb_n(); ++k) {
            const double x = box.Left() + box.width * ((k % 10) + 0.5) / 10;
            const double y = box.Bottom() + box.height * ((k / 10) + 0.5) / 10;
            parked_.push_back({bombs[k].x, bombs[k].y, bombs[k].life});
            shown_.push_back({x, y, Kornbel::kBombLife - k % (Kornbel::kBombLife + 1)});
        }
    }
    void Show(Kornbel::ElementStore& store) const { Place(store, shown_); }
    void Park(Kornbel::ElementStore& store) const { Place(store, parked_); }

private:
    struct Spot {
        double x, y;
        int life;
    };
    static void Place(Kornbel::ElementStore& store, const std::vector<Spot>& spots) {
        Kornbel::Element* bombs = store.elements() + store.bomb_start();
        for (std::size_t k = 0; k < spots.size(); ++k) {
            bombs[k].x = spots[k].x;
            bombs[k].y = spots[k].y;
            bombs[k].life = spots[k].life;
        }
    }
    std::vector<Spot> parked_, shown_;
};

void BM_Frame(benchmark::State& state, const SceneRecipe& recipe, const Drawing& draw,
              bool bombs_in_view) {
    const auto store = SettledScene(recipe);
    const BombsInView bombs(*store, recipe.box);
    const double scale = ViewScale(recipe.box);
    std::array<double, 10> param{};
    for (auto _ : state) {
        for (int s = 0; s < Kornbel::FrameSchedule::kStepsPerFrame; ++s) {
            Kornbel::CalcStep(*store, kTimeStep, param.data());
        }
        if (bombs_in_view) bombs.Show(*store);
        draw(*store, scale);
        if (bombs_in_view) bombs.Park(*store);
    }
    state.counters["discs"] = recipe.discs;
}

void BM_Draw(benchmark::State& state, const SceneRecipe& recipe, const Drawing& draw,
             bool bombs_in_view) {
    const auto store = SettledScene(recipe);
    if (bombs_in_view) BombsInView(*store, recipe.box).Show(*store);
    const double scale = ViewScale(recipe.box);
    for (auto _ : state) draw(*store, scale);
    state.counters["discs"] = recipe.discs;
}

const bool kRegistered = [] {
    const Kornbel::Overlays all_overlays{.force_chains = true, .blasts = true};
    const struct {
        const char* name;  // suffix of the families frame and draw
        Drawing draw;
        bool bombs_in_view;
    } drawings[] = {
        {"", WithSprites({}), false},
        {"_without_sprites", WithoutSprites, false},
        {"_overlays", WithSprites(all_overlays), true},
    };
    for (const SceneRecipe& recipe : BenchScenes()) {
        for (const auto& d : drawings) {
            benchmark::RegisterBenchmark(
                (std::string("frame") + d.name + "/" + recipe.name).c_str(),
                [&recipe, draw = d.draw, in_view = d.bombs_in_view](benchmark::State& state) {
                    BM_Frame(state, recipe, draw, in_view);
                })
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(
                (std::string("draw") + d.name + "/" + recipe.name).c_str(),
                [&recipe, draw = d.draw, in_view = d.bombs_in_view](benchmark::State& state) {
                    BM_Draw(state, recipe, draw, in_view);
                })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace

}  // namespace KornbelBench
