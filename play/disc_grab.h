// A disc held with the mouse. Before each time step the held disc is moved
// toward the cursor: through free space it follows closely, covering a fixed
// share of the way in each step; where a wall or another disc lies within
// reach along its way, or it is bonded, a spring and damper pull its
// velocity instead, limited so that it passes no wall and no disc. Let go
// while moving, it is thrown with the cursor's recent velocity, limited to
// what no wall lets through.
#pragma once

#include <array>

#include "element_store.h"
#include "world_point.h"

namespace Kornbel {

// The point nearest `p` at which `disc` would at most touch the walls: where
// a held disc is led, however far outside the cursor is.
WorldPoint ReachablePoint(const Element& disc, WorldPoint p);

class DiscGrab {
public:
    // Takes hold of the topmost disc under `point`; nothing when the point
    // lies outside the box or on no disc.
    void Grab(const ElementStore& store, WorldPoint point);
    void MoveTo(WorldPoint cursor) { cursor_ = cursor; }
    // Lets go of the held disc, throwing it with the cursor's velocity over
    // the last steps (no faster than SafeLaunchSpeed).
    void Release(ElementStore& store);
    // Lets go without touching the store: after a reset its slot holds
    // another disc.
    void Forget() { slot_ = kNone; }

    bool holding() const { return slot_ != kNone; }
    int slot() const { return slot_; }
    WorldPoint cursor() const { return cursor_; }

    // Lets go once the held disc is gone. Run after every time step: a disc
    // that burst is then let go before any drop can put a new disc in its
    // slot.
    void LetGoIfGone(const ElementStore& store);

    // Before a time step of `dt` seconds: moves or pulls the held disc.
    void Pull(ElementStore& store, double dt);

    // The cursor's velocity over the last steps, length / s: what a release
    // throws with, before the limit.
    WorldPoint CursorVelocity() const;

private:
    static constexpr int kNone = -1;
    // Steps over which the cursor's velocity is measured: one frame.
    static constexpr int kThrowWindow = 10;

    void RecordTarget(WorldPoint target, double dt);

    int slot_ = kNone;
    WorldPoint cursor_;
    // Targets of the last kThrowWindow + 1 steps, oldest first, and the step.
    std::array<WorldPoint, kThrowWindow + 1> targets_{};
    int target_count_ = 0;
    double dt_ = 0;
};

}  // namespace Kornbel
