// A disc held by the hand, and with it every disc glued to it: the hand
// moves the cluster as one. Before each time step the cluster is moved
// toward the cursor: through free space it follows closely, covering a fixed
// share of the way in each step; where a wall or another disc lies within
// reach along its way, a spring and damper pull the velocities of all its
// discs alike instead, limited so that it passes no wall and no disc. Let
// go, the cluster is thrown with the pointer's velocity over its last
// PointerTrack::kWindowMs, limited to what no wall lets through.
//
// Pointer times are the front end's clock in milliseconds. The keyboard
// gives none: its steps are no motion of the pointer, and a disc it lets go
// is let go at rest.
#pragma once

#include <optional>

#include "core/element_store.h"
#include "play/hand/pointer_track.h"
#include "play/hand/world_point.h"

namespace Kornbel {

// The point nearest `p` at which `disc` would at most touch the walls: where
// a held disc is led, however far outside the cursor is.
WorldPoint ReachablePoint(const Element& disc, WorldPoint p);

class DiscGrab {
public:
    // Takes hold of the topmost disc under `point`; nothing when the point
    // lies outside the box or on no disc.
    void Grab(const ElementStore& store, WorldPoint point, std::optional<double> ms);
    void MoveTo(WorldPoint cursor, std::optional<double> ms);
    // Lets go of the held disc's cluster, throwing it with the pointer's
    // velocity over the last PointerTrack::kWindowMs up to `ms` (no faster
    // than SafeLaunchSpeed allows any of its discs, within the hand's energy
    // bound).
    void Release(ElementStore& store, std::optional<double> ms);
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

    // Before a time step of `dt` seconds: moves or pulls the held cluster.
    void Pull(ElementStore& store, double dt);

    // The velocity, length / s, a release at `ms` throws `disc` with, before
    // the limits: the pointer's over the last PointerTrack::kWindowMs, as
    // far as it leads the disc (ReachablePoint).
    WorldPoint ThrowVelocity(const Element& disc, double ms) const;

private:
    static constexpr int kNone = -1;

    int slot_ = kNone;
    WorldPoint cursor_;
    PointerTrack track_;
};

}  // namespace Kornbel
