/*
 * Keeps a ring of recent frames together with running sums of their steps, simulated time and step
 * cost. Every add and every read first forgets frames that ended a second or more ago, so the sums
 * always cover the last second.
 */
#include "play/time/frame_rate_meter.h"

namespace Kornbel {
namespace {

constexpr std::chrono::seconds kWindow{1};

}  // namespace

void FrameRateMeter::AddFrame(FrameClock::time_point now, int steps, double simulated_seconds,
                              FrameClock::duration steps_cost) {
    Forget(now);
    // A full ring drops its oldest frame even if that frame is still inside the window.
    if (count_ == kCapacity) DropOldest();
    // This is the slot just after the newest frame, wrapping around the ring.
    frames_[(oldest_ + count_) % kCapacity] = {now, steps, simulated_seconds, steps_cost};
    ++count_;
    steps_ += steps;
    simulated_seconds_ += simulated_seconds;
    steps_cost_ += steps_cost;
}

FrameRates FrameRateMeter::Rates(FrameClock::time_point now) {
    Forget(now);
    FrameRates rates;
    const double window = std::chrono::duration<double>(kWindow).count();
    // The window is one second, so the count of frames held is the frame rate.
    rates.frames_per_second = static_cast<double>(count_) / window;
    rates.world_speed = simulated_seconds_ / window;
    // With no steps held, the division is skipped, and the cost stays at -1.
    if (steps_ > 0) {
        rates.step_microseconds =
            std::chrono::duration<double, std::micro>(steps_cost_).count() / steps_;
    }
    return rates;
}

void FrameRateMeter::Forget(FrameClock::time_point now) {
    while (count_ > 0 && now - frames_[oldest_].end >= kWindow) DropOldest();
}

void FrameRateMeter::DropOldest() {
    const Frame& frame = frames_[oldest_];
    steps_ -= frame.steps;
    simulated_seconds_ -= frame.simulated_seconds;
    steps_cost_ -= frame.steps_cost;
    oldest_ = (oldest_ + 1) % kCapacity;
    --count_;
    // Sums of doubles drift by their rounding; an empty ring starts afresh.
    if (count_ == 0) simulated_seconds_ = 0;
}

}  // namespace Kornbel
