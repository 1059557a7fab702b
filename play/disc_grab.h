// A disc held with the mouse. Before each time step a spring and damper pull
// the held disc's velocity toward the cursor; it pushes, bonds and bursts as
// usual. The pull is limited so that it can drive no disc through a wall or
// deep into another disc.
#pragma once

#include "element_store.h"
#include "picture_mapping.h"

namespace Kornbel {

class DiscGrab {
public:
    // Takes hold of the topmost disc under `point`; nothing when the point
    // lies outside the box or on no disc.
    void Grab(const ElementStore& store, WorldPoint point);
    void MoveTo(WorldPoint cursor) { cursor_ = cursor; }
    void Release() { slot_ = kNone; }

    bool holding() const { return slot_ != kNone; }
    int slot() const { return slot_; }
    WorldPoint cursor() const { return cursor_; }

    // Lets go once the held disc is gone. Run after every time step: a disc
    // that burst is then let go before any drop can put a new disc in its
    // slot. (A reset, which rebuilds slots, lets go itself.)
    void LetGoIfGone(const ElementStore& store);

    // Before a time step of `dt` seconds: the pull on the held disc.
    void Pull(ElementStore& store, double dt) const;

private:
    static constexpr int kNone = -1;
    int slot_ = kNone;
    WorldPoint cursor_;
};

}  // namespace Kornbel
