// The window's frame schedule, free of Qt: on every kDropInterval-th tick a
// particle of kind (tick / kDropInterval) mod kDropKinds drops in, then
// kStepsPerFrame time steps of kTimeStep run (constants.h). The
// tick count carries on across resets; the step count starts again at 0.
// The window, the tests, the soak and the benchmarks all run their frames
// through this one class.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/constants.h"
#include "core/element_store.h"
#include "play/time/parameters.h"

namespace Kornbel {

struct ScheduleOptions;

// Without glue or without bursts no disc ever leaves the box, and it fills
// until drops land inside the pile, on one another. So in a run with either
// off, drops stop while the box holds this many discs: about as many as lie
// loosely below the spawn point.
inline constexpr int kMostDiscsWithoutBursts = 80;

// What one frame did.
struct FrameReport {
    int discs_dropped = 0;  // 0 or 1: a drop into a full particle block is skipped
    int discs_burst = 0;    // discs that vanished in bursts during the time steps
    int steps_run = 0;
};

// Calls around every time step of a frame; either may be empty.
struct StepHooks {
    std::function<void()> before{};  // e.g. to apply an outside pull to velocities
    std::function<void()> after{};   // e.g. to check the store after the step
};

// Particle slots in use.
int CountDiscs(const ElementStore& store);

class FrameSchedule {
public:
    // The window's frame, under the schedule's own names.
    static constexpr double dt = kTimeStep;  // seconds per time step
    static constexpr int kStepsPerFrame = Kornbel::kStepsPerFrame;
    static constexpr int kDropInterval = Kornbel::kDropInterval;  // ticks between two drops
    static constexpr int kKinds = kDropKinds;  // drops cycle through kinds 0 to 5

    // The window's schedule, from the first tick.
    explicit FrameSchedule(ElementStore& store);
    FrameSchedule(ElementStore& store, const ScheduleOptions& options);

    // One tick: the drop when one is due, then the frame's time steps.
    FrameReport Frame(const StepHooks& hooks = {});

    // RESET: fresh history and the starting scene, step count back to 0.
    // The tick count carries on, and with it the drop schedule.
    void Reset();

    // Goes on from a saved state's counts, as if that many ticks and steps
    // had run.
    void Resume(std::int64_t ticks_done, std::int64_t steps_done) {
        tickCount_ = ticks_done;
        step_ = steps_done;
    }

    // The parameters in force: the store's physics and the schedule's drops.
    [[nodiscard]] Parameters parameters() const {
        return {store_.physics(), drop_interval_, kinds_, drop_radius_};
    }
    // Sets parameters that ParametersAllowed accepts; they act from the
    // next frame's drop and the next step.
    void SetParameters(const Parameters& parameters);

    // The kind of particle the next call of Frame drops, if it drops one
    // (and the box is not full: kMostDiscsWithoutBursts).
    [[nodiscard]] std::optional<int> NextDrop() const;

    // 64-bit, so neither count overflows however long the window runs
    // (2^63 ticks of 1 ms last 292 million years).
    std::int64_t tickCount() const { return tickCount_; }
    std::int64_t step() const { return step_; }
    // Simulated seconds since load or the last reset: step times dt.
    double SimulatedTime() const { return static_cast<double>(step_) * dt; }
    // Diagnostics written by the last time step; [1] is shown by the window.
    const std::array<double, 10>& param() const { return param_; }

private:
    // The kind dropped on `tick`: every drop_interval-th tick, cycling.
    [[nodiscard]] std::optional<int> DropAt(std::int64_t tick) const;

    ElementStore& store_;
    int drop_interval_;
    int kinds_;
    double drop_radius_ = kDiscRadius;  // length
    std::int64_t tickCount_;            // frames run; never reset
    std::int64_t step_;                 // time steps since load or the last reset
    std::array<double, 10> param_{};
};

// Stress runs drop more often or fewer kinds; tests resume from given counts.
struct ScheduleOptions {
    int drop_interval = FrameSchedule::kDropInterval;
    int kinds = FrameSchedule::kKinds;  // drops cycle through kinds 0 .. kinds - 1
    // Counts to resume from, as if that many ticks and steps had already run.
    std::int64_t ticks_done = 0;
    std::int64_t steps_done = 0;
};

}  // namespace Kornbel
