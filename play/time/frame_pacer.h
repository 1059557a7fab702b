// When to make the next frame at a chosen pace. Frames fall due on deadlines
// one period apart, read from a monotonic clock, so a timer that wakes a
// little late does not make the pace drift: the average holds. A run that
// falls a whole period behind makes one frame and goes on from there; frames
// never pile up or catch up. Qt-free, with the clock's readings passed in.
#pragma once

#include <chrono>

namespace Kornbel {

using FrameClock = std::chrono::steady_clock;

// Keys 1 to 4. The world advances 0.05 s per frame.
enum class Pace {
    kRealTime,    // a frame per 50 ms: 1x real time
    kThreeTimes,  // a frame per 1/60 s: 3x real time
    kTenTimes,    // a frame per 5 ms: 10x real time
    kFastest,     // the frame timer's own 1 ms interval, whatever that gives
};

// A pace's names: short (a saved moment's "settings.pace") and in words (the
// info panel).
struct PaceNames {
    Pace pace;
    const char* key;
    const char* words;
};
inline constexpr PaceNames kPaceNames[] = {
    {Pace::kRealTime, "1x", "1x real time"},
    {Pace::kThreeTimes, "3x", "3x real time"},
    {Pace::kTenTimes, "10x", "10x real time"},
    {Pace::kFastest, "fastest", "fastest (1 ms)"},
};

constexpr const PaceNames& NamesOf(Pace pace) {
    for (const PaceNames& names : kPaceNames) {
        if (names.pace == pace) return names;
    }
    return kPaceNames[0];  // every pace has its row
}

class FramePacer {
public:
    void SetPace(Pace pace) { pace_ = pace; }
    Pace pace() const { return pace_; }
    FrameClock::duration period() const;

    // A run begins: the first frame falls due one period from `now`.
    void Start(FrameClock::time_point now);

    // The timer woke at `now`: true when a frame is due, and the deadline
    // moves on by one period (or to a period from `now` when it has fallen a
    // whole period and `lag` behind). A timer that wakes every millisecond
    // allows no lag; one woken by the display's refresh allows a few
    // refreshes', so that a refresh makes every frame due since the last.
    [[nodiscard]] bool TakeFrame(FrameClock::time_point now, FrameClock::duration lag = {});

    // Whole milliseconds from `now` to the deadline, rounded up, at least 0:
    // a timer armed with it never wakes before the frame is due.
    int MillisecondsToDeadline(FrameClock::time_point now) const;

private:
    Pace pace_ = Pace::kFastest;
    FrameClock::time_point deadline_{};
};

}  // namespace Kornbel
