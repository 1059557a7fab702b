/*
 * Advances the simulation one display frame at a time. Each Frame counts a tick, and on ticks that
 * fall on the drop interval it adds one disc of a kind that cycles through kinds_. It then runs
 * kStepsPerFrame time steps, each between the optional before and after hooks. Reset clears the
 * history, reconfigures the store and zeroes the step count, but leaves the tick count and so the
 * drop cycle as they were.
 */
#include "frame_schedule.h"

namespace Kornbel {

FrameSchedule::FrameSchedule(ElementStore& store) : FrameSchedule(store, ScheduleOptions{}) {}

FrameSchedule::FrameSchedule(ElementStore& store, const ScheduleOptions& options)
    : store_(store),
      drop_interval_(options.drop_interval),
      kinds_(options.kinds),
      tickCount_(options.ticks_done),
      step_(options.steps_done) {}

void FrameSchedule::Frame(const StepHooks& hooks) {
    ++tickCount_;
    if (const std::optional<int> kind = DropAt(tickCount_)) {
        AddParticle(store_.elements(), *kind, store_.pe_n(), store_.wa_n());
    }
    for (int i = 0; i < kStepsPerFrame; ++i) {
        if (hooks.before) hooks.before();
        CalcStep(store_, dt, param_.data());
        ++step_;
        if (hooks.after) hooks.after();
    }
}

void FrameSchedule::Reset() {
    store_.ClearHistory();
    Config(store_.pe_n(), store_.wa_n(), store_.glue_n(), store_.elements());
    step_ = 0;
}

// Looks one tick ahead without advancing tickCount_.
std::optional<int> FrameSchedule::NextDrop() const { return DropAt(tickCount_ + 1); }

// Example: with drop_interval_ 5 and kinds_ 3, tick 15 gives 3 % 3 = kind 0, tick 20 gives kind 1,
// and tick 17 gives no drop.
std::optional<int> FrameSchedule::DropAt(std::int64_t tick) const {
    if (tick % drop_interval_ != 0) return std::nullopt;
    return static_cast<int>(tick / drop_interval_ % kinds_);
}

}  // namespace Kornbel
