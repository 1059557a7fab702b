// Frames per second, the world's speed as a multiple of real time and the
// mean cost of a time step, all over the last second of the monotonic clock.
// Keeps a fixed ring of recent frames, so it never grows.
#pragma once

#include <array>
#include <cstddef>

#include "play/time/frame_pacer.h"

namespace Kornbel {

struct FrameRates {
    double frames_per_second = 0;
    double world_speed = 0;         // simulated seconds per real second
    double step_microseconds = -1;  // mean cost of one time step; -1 when none ran
};

class FrameRateMeter {
public:
    // A frame ended at `now`: `steps` time steps of `simulated_seconds` in
    // all, which took `steps_cost` of the clock.
    void AddFrame(FrameClock::time_point now, int steps, double simulated_seconds,
                  FrameClock::duration steps_cost);

    // The figures over the second up to `now`.
    FrameRates Rates(FrameClock::time_point now);

private:
    struct Frame {
        FrameClock::time_point end;
        int steps;
        double simulated_seconds;
        FrameClock::duration steps_cost;
    };
    // More frames than the 1 ms timer can make in a second.
    static constexpr std::size_t kCapacity = 2048;

    // Drops frames that ended a second or more before `now`.
    void Forget(FrameClock::time_point now);
    void DropOldest();

    std::array<Frame, kCapacity> frames_{};
    std::size_t oldest_ = 0;
    std::size_t count_ = 0;
    // Sums over the frames held.
    int steps_ = 0;
    double simulated_seconds_ = 0;
    FrameClock::duration steps_cost_{};
};

}  // namespace Kornbel
