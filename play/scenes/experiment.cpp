/*
 * Gives every experiment the same machinery: a store whose physics has glue and bursts switched
 * off, numbers from the experiment's own minstd_rand sequence turned into uniform draws and disc
 * radii, and the placing of discs and walls in the store's slots. Frame drives a subclass by
 * calling its Feed once, then stepping the store kStepsPerFrame times and calling Measure after
 * each step. MakeExperiment gathers the control values and hands them to the scene's factory.
 */
#include "play/scenes/experiment.h"

#include "core/constants.h"
#include "core/kornbel.h"
#include "core/kornbel_assert.h"

namespace Kornbel {

namespace {

Physics WithoutBonds(Physics physics) {
    physics.glue = false;
    physics.bursts = false;
    return physics;
}

}  // namespace

Experiment::Experiment(const BlockSizes& blocks, const Physics& physics) : store_(blocks) {
    store_.SetPhysics(WithoutBonds(physics));
}

double Experiment::SimulatedTime() const { return static_cast<double>(steps_) * kTimeStep; }

double Experiment::Uniform() {
    // Subtracting min and dividing by the range plus one keeps the result strictly below 1.
    return static_cast<double>(sequence_() - std::minstd_rand::min()) /
           static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min() + 1);
}

double Experiment::DrawRadius() { return Uniform() < 0.5 ? kSmallRadius : kLargeRadius; }

void Experiment::PlaceDisc(int slot, double r, double x, double y) {
    InitElement(store_.elements(), slot, store_.pe_n() + store_.wa_n(), true, r, x, y, 0, 0, 0, 0);
    // The exact comparison holds because radii come from DrawRadius, which returns one of the two
    // constants.
    store_.elements()[slot].type = r == kLargeRadius ? 1 : 0;
}

void Experiment::PlaceWalls(std::span<const WallPose> poses) {
    KORNBEL_ASSERT(static_cast<int>(poses.size()) <= store_.wa_n());
    const int rows = store_.pe_n() + store_.wa_n();
    for (std::size_t w = 0; w < poses.size(); ++w) {
        InitElement(store_.elements(), store_.wall_start() + static_cast<int>(w), rows, false,
                    kWallHalfThickness, poses[w].x, poses[w].y, poses[w].theta, 0, 0, 0);
    }
}

void Experiment::Frame() {
    Feed();
    for (int step = 0; step < kStepsPerFrame; ++step) {
        CalcStep(store_, kTimeStep, param_);
        ++steps_;
        // Measure gets the step's index, so a subclass can reset its sums at 0 and finish them at
        // the last step.
        Measure(step);
    }
    ++frames_;
}

std::unique_ptr<Experiment> MakeExperiment(const SceneRow& scene, int discs, const Physics& physics,
                                           std::span<const double> controls) {
    KORNBEL_ASSERT(scene.make != nullptr && discs >= scene.min_discs && discs <= scene.max_discs);
    std::vector<double> values;
    for (const SceneControl& control : scene.controls) values.push_back(control.value);
    // An empty span keeps every control at its starting value.
    if (!controls.empty()) {
        KORNBEL_ASSERT(controls.size() == values.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            KORNBEL_ASSERT(controls[k] >= scene.controls[k].min &&
                           controls[k] <= scene.controls[k].max);
            values[k] = controls[k];
        }
    }
    return scene.make(discs, physics, values);
}

}  // namespace Kornbel
