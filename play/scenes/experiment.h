// An experiment: a scene other than the box, in a store of its own, run
// frame by frame as the window runs the box (kStepsPerFrame steps of
// kTimeStep each), with what it feeds in before a frame's steps and the
// figures it measures over them.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "core/constants.h"
#include "core/element_store.h"
#include "core/physics.h"
#include "play/scenes/scene_table.h"

namespace Kornbel {

// One measured figure of an experiment.
struct Figure {
    std::string_view name;
    std::string_view unit;  // empty for a count or a ratio
    double value;
};

class Experiment {
public:
    virtual ~Experiment() = default;
    Experiment(const Experiment&) = delete;
    Experiment& operator=(const Experiment&) = delete;

    ElementStore& store() { return store_; }
    const ElementStore& store() const { return store_; }
    std::int64_t frames() const { return frames_; }
    double SimulatedTime() const;

    // One frame: what comes in, then the time steps, each measured.
    void Frame();

    // The figures of the last frame, in a fixed order, "discs" (those in
    // the scene) first.
    virtual std::vector<Figure> Figures() const = 0;

    // The two sizes of the experiments' discs, length: drawn one by one at
    // random, they neither stack in towers nor pack in a crystal.
    static constexpr double kSmallRadius = 2;
    static constexpr double kLargeRadius = 2.5;

protected:
    // A store of `blocks` running `physics` with glue and bursts off: the
    // experiments' discs neither bond nor burst.
    Experiment(const BlockSizes& blocks, const Physics& physics);

    // A number in [0, 1) from the experiment's own sequence: the same on
    // every platform, as the generator's steps are fixed by the standard.
    double Uniform();

    // kSmallRadius or kLargeRadius, evenly, from the sequence.
    double DrawRadius();
    // A disc of radius r at rest at (x, y) in particle slot `slot`, of kind 1
    // when large and 0 when small.
    void PlaceDisc(int slot, double r, double x, double y);

    // Fills the wall slots, in order, with the walls of `poses`.
    void PlaceWalls(std::span<const WallPose> poses);

private:
    virtual void Feed() = 0;                      // before a frame's steps
    virtual void Measure(int step_of_frame) = 0;  // after each step, 0 first

    ElementStore store_;
    std::int64_t frames_ = 0;
    std::int64_t steps_ = 0;
    std::minstd_rand sequence_;
    double param_[10] = {};
};

// The experiment of `scene` (not the box) holding `discs` discs, within the
// scene's range, under `physics`, with `controls` in range for its controls,
// in their order (their starting values when empty).
std::unique_ptr<Experiment> MakeExperiment(const SceneRow& scene, int discs, const Physics& physics,
                                           std::span<const double> controls = {});

}  // namespace Kornbel
