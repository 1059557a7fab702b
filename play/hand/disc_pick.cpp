/*
 * Keeps the keyboard's picked slot and steps it through the existing discs in order of squared
 * distance from a centre. Pairs sort by distance first and then by slot, which breaks ties. Step
 * rebuilds the order on every call, so discs that have moved change the sequence.
 */
#include "play/hand/disc_pick.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Kornbel {
namespace {

constexpr double kFarthest = std::numeric_limits<double>::infinity();

}  // namespace

void DiscPick::DropIfGone(const ElementStore& store) {
    if (slot_ && !store.elements()[*slot_].exists) slot_.reset();
}

void DiscPick::Step(const ElementStore& store, WorldPoint centre, int by) {
    const Element* elements = store.elements();
    std::vector<std::pair<double, int>> order;  // squared distance, slot
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& e = elements[i];
        if (!e.exists) continue;
        const double dx = e.x - centre.x;
        const double dy = e.y - centre.y;
        const double squared = dx * dx + dy * dy;
        // A position that is not a number sorts last rather than breaking the order.
        order.emplace_back(std::isnan(squared) ? kFarthest : squared, i);
    }
    if (order.empty()) {
        slot_.reset();
        return;
    }
    std::sort(order.begin(), order.end());
    const auto picked = std::find_if(order.begin(), order.end(),
                                     [this](const auto& entry) { return entry.second == slot_; });
    const int count = static_cast<int>(order.size());
    int index = 0;
    if (picked != order.end()) {
        // by % count can be negative in C++, so adding count and taking % again wraps the index.
        // Example: with 4 discs, the pick at index 0 and by -1, (0 - 1 + 4) % 4 = 3, the farthest
        // disc. With no pick, or a pick not in the order, index stays 0, the nearest.
        index = (static_cast<int>(picked - order.begin()) + by % count + count) % count;
    }
    slot_ = order[static_cast<std::size_t>(index)].second;
}

}  // namespace Kornbel
