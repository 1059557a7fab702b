// The disc the keyboard picked: the one nearest the view's centre first, then
// the next one out, and so on round all the discs. The picture rings it; the
// keyboard's hand takes hold of it or sets off a blast at it.
#pragma once

#include <optional>

#include "core/element_store.h"
#include "play/hand/world_point.h"

namespace Kornbel {

class DiscPick {
public:
    // The disc after the picked one in order of distance from `centre`
    // (slots breaking ties), or the nearest when none is picked; back to the
    // nearest after the farthest. Nothing when the box holds no disc.
    void Next(const ElementStore& store, WorldPoint centre) { Step(store, centre, 1); }
    // The disc before the picked one in that order; the farthest before the
    // nearest.
    void Previous(const ElementStore& store, WorldPoint centre) { Step(store, centre, -1); }
    void Choose(int slot) { slot_ = slot; }
    void Drop() { slot_.reset(); }
    // Drops the pick once its disc is gone. Run after every time step, so a
    // new disc in the same slot is never picked by mistake.
    void DropIfGone(const ElementStore& store);

    std::optional<int> slot() const { return slot_; }

private:
    void Step(const ElementStore& store, WorldPoint centre, int by);

    std::optional<int> slot_;
};

}  // namespace Kornbel
