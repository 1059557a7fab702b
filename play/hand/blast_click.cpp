#include "play/hand/blast_click.h"

#include <algorithm>
#include <cmath>

#include "play/hand/hand_energy.h"
#include "play/hand/safe_speed.h"

namespace Kornbel {
namespace {

// Speed a disc gains away from the centre in each pushing step, length / s:
// 40 over the first frame, cut to kLaunchShare of SafeLaunchSpeed.
constexpr double kKickPerStep = 4;
// The discs a blast kicks toward a wall move together, up to three in a row
// within its reach, and sink into the wall as sqrt(3) discs would alone: at
// half a launch's speed, 0.87 of a launch's depth.
constexpr double kLaunchShare = 0.5;

}  // namespace

bool HandBlasts::SetOff(WorldPoint point) {
    if (!InsideBox(point)) return false;
    for (const HandBlast& blast : live_) {
        const double apart = std::hypot(point.x - blast.centre.x, point.y - blast.centre.y);
        if (apart < 2 * kRadius) return false;
    }
    live_.push_back({point, 0});
    return true;
}

void HandBlasts::Push(ElementStore& store) {
    Element* elements = store.elements();
    HandEnergyRoom room(store);
    for (const HandBlast& blast : live_) {
        if (blast.age >= kPushSteps) continue;
        for (int i = 0; i < store.pe_n(); ++i) {
            Element& disc = elements[i];
            if (!disc.exists) continue;
            const double ox = disc.x - blast.centre.x;
            const double oy = disc.y - blast.centre.y;
            const double d = std::hypot(ox, oy);
            // Only discs it overlaps, and only where there is a way out.
            if (!(d < disc.r + kRadius) || d == 0) continue;
            const double before = std::hypot(disc.vx, disc.vy);
            const double energy_before = KineticEnergy(disc);
            disc.vx += kKickPerStep * ox / d;
            disc.vy += kKickPerStep * oy / d;
            LimitLength(disc.vx, disc.vy,
                        std::max(before, kLaunchShare * SafeLaunchSpeed(disc, store.physics())));
            room.Limit(disc, energy_before);
        }
    }
    for (HandBlast& blast : live_) ++blast.age;
    std::erase_if(live_, [](const HandBlast& blast) { return blast.age >= kLife; });
}

}  // namespace Kornbel
