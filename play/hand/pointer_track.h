// The pointer's recent way while the hand holds a disc: where it was at each
// of its events, by the front end's own clock in milliseconds. A release
// throws with the pointer's velocity over the last kWindowMs of that clock,
// so a soft flick throws softly, a hard one hard, and a pointer held still
// lets go at rest, whatever the pace of the frames in between.
#pragma once

#include <cstddef>
#include <deque>

#include "play/hand/world_point.h"

namespace Kornbel {

class PointerTrack {
public:
    // The span, ms, over which a release measures the pointer's velocity:
    // long enough to smooth out the steps of its events (60 to 1000 a
    // second), short enough to follow the end of a flick.
    static constexpr double kWindowMs = 50;

    bool empty() const { return samples_.empty(); }
    // Forgets the way: the keyboard's steps are no motion of the pointer.
    void Clear() { samples_.clear(); }
    // The pointer is at `at` at time `ms` (finite). A time before the last
    // one counts as the last; a later place at the same time replaces the
    // earlier one.
    void Add(WorldPoint at, double ms);
    // Where the pointer was at `ms`: on the straight way between the events
    // around it, at the first place before it, at the last one after it.
    // Not empty().
    WorldPoint At(double ms) const;

private:
    // Events come at most about 1000 a second, 50 in a window; far more are
    // not kept, whatever a front end sends.
    static constexpr std::size_t kMaxSamples = 256;

    struct Sample {
        WorldPoint at;
        double ms = 0;
    };
    // Oldest first; the oldest lies at or before the newest's time less
    // kWindowMs, the rest after it.
    std::deque<Sample> samples_;
};

}  // namespace Kornbel
