#include "play/time/frame_pacer.h"

#include <gtest/gtest.h>

namespace Kornbel {
namespace {

using namespace std::chrono_literals;
using Duration = FrameClock::duration;

struct PaceCase {
    Pace pace;
    Duration period;
};
constexpr PaceCase kPaces[] = {
    {Pace::kRealTime, 50ms},
    {Pace::kThreeTimes,
     std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / 60))},
    {Pace::kTenTimes, 5ms},
    {Pace::kFastest, 1ms},
};

// A timer as the window arms it, on a made-up clock: it wakes when armed to,
// up to 0.9 ms late, and each frame costs 60 % of the period. The clock
// readings alone decide the frames, so the machine's speed plays no part.
class SimulatedRun {
public:
    explicit SimulatedRun(Pace pace) {
        pacer_.SetPace(pace);
        pacer_.Start(now_);
    }

    // Wakes until one frame is made; returns when it began.
    FrameClock::time_point NextFrame() {
        for (;;) {
            now_ += std::chrono::milliseconds(pacer_.MillisecondsToDeadline(now_));
            now_ += Duration(100us) * (wakes_++ % 10);
            if (pacer_.TakeFrame(now_)) {
                const FrameClock::time_point start = now_;
                now_ += pacer_.period() * 6 / 10;
                return start;
            }
        }
    }
    void Stall(Duration d) { now_ += d; }

private:
    FramePacer pacer_;
    FrameClock::time_point now_{};
    int wakes_ = 0;
};

TEST(FramePacer, EachPaceHasItsPeriod) {
    for (const PaceCase& c : kPaces) {
        FramePacer pacer;
        pacer.SetPace(c.pace);
        EXPECT_EQ(pacer.period(), c.period) << static_cast<int>(c.pace);
    }
}

// The timer wakes late by varying amounts, yet over 300 frames the mean
// period is the pace's: the whole run is off by less than one late wake.
TEST(FramePacer, PaceHoldsOnAverageDespiteLateWakes) {
    constexpr int kFrames = 300;
    for (const PaceCase& c : kPaces) {
        if (c.pace == Pace::kFastest) continue;  // the plain 1 ms timer, unpaced
        SCOPED_TRACE(static_cast<int>(c.pace));
        SimulatedRun run(c.pace);
        const FrameClock::time_point first = run.NextFrame();
        FrameClock::time_point last = first;
        for (int i = 1; i < kFrames; ++i) last = run.NextFrame();
        const Duration expected = c.period * (kFrames - 1);
        EXPECT_LT(std::chrono::abs(last - first - expected), 2ms);
    }
}

// After a stall of many periods one frame comes at once, then the pace goes
// on from there: no burst of frames to catch up.
TEST(FramePacer, LateRunNeitherPilesUpNorCatchesUp) {
    SimulatedRun run(Pace::kTenTimes);
    run.NextFrame();
    run.Stall(100ms);
    const FrameClock::time_point late = run.NextFrame();
    const FrameClock::time_point next = run.NextFrame();
    EXPECT_GE(next - late, 5ms);
    EXPECT_LT(next - late, 6ms);
}

// Woken only by a 60 Hz display refresh that jitters by up to 3 ms, with a
// frame due up to 4 ms ahead counted as due and 100 ms of lag allowed, each
// pace keeps its frame rate, several frames to a refresh where it needs
// them; after a pause of two seconds (a hidden tab) one frame comes, not the
// pause's worth.
TEST(FramePacer, DisplayRefreshHoldsEachPace) {
    constexpr Duration kEarly = 4ms;
    constexpr Duration kLag = 100ms;
    const Duration refresh =
        std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / 60));
    for (const PaceCase& c : kPaces) {
        if (c.pace == Pace::kFastest) continue;
        SCOPED_TRACE(static_cast<int>(c.pace));
        FramePacer pacer;
        pacer.SetPace(c.pace);
        FrameClock::time_point now{};
        pacer.Start(now);
        auto frames_at = [&](FrameClock::time_point at) {
            int frames = 0;
            while (pacer.TakeFrame(at + kEarly, kLag)) ++frames;
            return frames;
        };
        int frames = 0;
        for (int i = 1; i <= 180; ++i)
            frames += frames_at(now + refresh * i + Duration(300us) * (i % 11));
        const double expected = std::chrono::duration<double>(refresh * 180) / c.period;
        EXPECT_NEAR(frames, expected, 1.5);
        EXPECT_EQ(frames_at(now + refresh * 180 + 2s), 1);
    }
}

TEST(FramePacer, NoFrameBeforeTheDeadline) {
    FramePacer pacer;
    pacer.SetPace(Pace::kRealTime);
    const FrameClock::time_point start{};
    pacer.Start(start);
    EXPECT_EQ(pacer.MillisecondsToDeadline(start), 50);
    EXPECT_FALSE(pacer.TakeFrame(start + 49ms));
    EXPECT_EQ(pacer.MillisecondsToDeadline(start + 49500us), 1);
    EXPECT_TRUE(pacer.TakeFrame(start + 50ms));
    EXPECT_FALSE(pacer.TakeFrame(start + 50ms));
    EXPECT_EQ(pacer.MillisecondsToDeadline(start + 200ms), 0);
}

}  // namespace
}  // namespace Kornbel
