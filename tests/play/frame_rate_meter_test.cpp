#include "play/time/frame_rate_meter.h"

#include <gtest/gtest.h>

namespace Kornbel {
namespace {

using namespace std::chrono_literals;

// Frames every `period` for `run`, each with ten steps of 0.005 s costing
// 2 us apiece; the figures are read `pause` after the last frame.
FrameRates Measure(FrameClock::duration period, FrameClock::duration run,
                   FrameClock::duration pause) {
    FrameRateMeter meter;
    FrameClock::time_point now{};
    for (FrameClock::time_point end = now + run; now < end; now += period) {
        meter.AddFrame(now, 10, 0.05, 20us);
    }
    return meter.Rates(now - period + pause);
}

TEST(FrameRateMeter, FiguresOverTheLastSecond) {
    const struct {
        FrameClock::duration period, run, pause;
        double fps, speed, step_us;
    } cases[] = {
        {50ms, 10s, 0ms, 20, 1, 2},        // real time
        {5ms, 10s, 0ms, 200, 10, 2},       // ten times
        {1ms, 3s, 0ms, 1000, 50, 2},       // the 1 ms timer at full speed
        {50ms, 500ms, 0ms, 10, 0.5, 2},    // half a second since the start
        {50ms, 10s, 500ms, 10, 0.5, 2},    // stopped half a second ago
        {50ms, 10s, 1s, 0, 0, -1},         // stopped a second ago
        {100us, 1s, 0ms, 2048, 102.4, 2},  // more than the ring holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.period.count() << " " << c.pause.count());
        const FrameRates rates = Measure(c.period, c.run, c.pause);
        EXPECT_DOUBLE_EQ(rates.frames_per_second, c.fps);
        EXPECT_NEAR(rates.world_speed, c.speed, 1e-9);
        EXPECT_NEAR(rates.step_microseconds, c.step_us, 1e-9);
    }
}

}  // namespace
}  // namespace Kornbel
