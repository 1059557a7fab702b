// Blasts set off by hand. They are not the bomb records a bursting disc
// leaves: those stay the game's own, slots and push untouched. A hand-set
// blast gives every disc it overlaps a kick away from its centre in the
// first frame of its life, never raising a disc above the speed a wall stops
// (SafeLaunchSpeed), and no two live ones overlap: a click can open a crater
// in a pile but never push a disc out of the box. Each is shown as a ring
// that fades over its life.
#pragma once

#include <utility>
#include <vector>

#include "core/element_store.h"
#include "play/hand/world_point.h"

namespace Kornbel {

struct HandBlast {
    WorldPoint centre;
    int age = 0;  // time steps since it was set off
};

class HandBlasts {
public:
    // The blast a bursting disc leaves is this wide, length.
    static constexpr double kRadius = kBlastRadiusFactor * kDiscRadius;
    // Time steps a blast lives (1 s) and pushes (the first frame's).
    static constexpr int kLife = 200;
    static constexpr int kPushSteps = 10;

    // A blast at `point`. False, and nothing set off, when the point lies
    // outside the box or a live blast overlaps the new one.
    bool SetOff(WorldPoint point);

    // Before a time step: the kicks of the blasts in their first steps, then
    // one step of age for every blast; blasts past their life are gone.
    void Push(ElementStore& store);

    // RESET: no blast is live any more.
    void Clear() { live_.clear(); }
    // The live blasts of a saved state, checked sound.
    void Resume(std::vector<HandBlast> live) { live_ = std::move(live); }

    // In the order they were set off.
    const std::vector<HandBlast>& live() const { return live_; }

    // 1 when set off, falling linearly toward 0 at the end of its life.
    static double Opacity(const HandBlast& blast) {
        return 1 - static_cast<double>(blast.age) / kLife;
    }

private:
    std::vector<HandBlast> live_;
};

}  // namespace Kornbel
