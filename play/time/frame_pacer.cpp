/*
 * Maps each pace to its frame period and keeps a deadline that moves on by whole periods, so
 * frames stay on an even grid while the timer keeps up.
 */
#include "play/time/frame_pacer.h"

#include <algorithm>

namespace Kornbel {

FrameClock::duration FramePacer::period() const {
    using std::chrono::duration_cast;
    using namespace std::chrono_literals;
    switch (pace_) {
        case Pace::kRealTime:
            return 50ms;
        case Pace::kThreeTimes:
            // 1/60 s is no whole number of milliseconds. It is cut to the clock's own tick, which
            // is finer.
            return duration_cast<FrameClock::duration>(std::chrono::duration<double>(1.0 / 60));
        case Pace::kTenTimes:
            return 5ms;
        case Pace::kFastest:
            break;
    }
    return 1ms;
}

void FramePacer::Start(FrameClock::time_point now) { deadline_ = now + period(); }

bool FramePacer::TakeFrame(FrameClock::time_point now, FrameClock::duration lag) {
    if (now < deadline_) return false;
    deadline_ += period();
    // With a 50 ms period, no lag, a deadline at 100 ms and a wake at 160 ms, the deadline moves
    // to 150 and is still passed. It is reset to 210, so one frame runs, not two.
    if (deadline_ + lag <= now) deadline_ = now + period();
    return true;
}

int FramePacer::MillisecondsToDeadline(FrameClock::time_point now) const {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - now);
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
}

}  // namespace Kornbel
