#include "play/hand/pointer_track.h"

#include <algorithm>
#include <cmath>

#include "core/kornbel_assert.h"

namespace Kornbel {

void PointerTrack::Add(WorldPoint at, double ms) {
    KORNBEL_ASSERT(std::isfinite(ms));
    if (!samples_.empty()) ms = std::max(ms, samples_.back().ms);
    if (!samples_.empty() && samples_.back().ms == ms) {
        samples_.back().at = at;
    } else {
        samples_.push_back({at, ms});
    }
    // A release comes at the newest time or later: places older than the
    // one that spans the start of its window are not needed.
    while (samples_.size() > kMaxSamples ||
           (samples_.size() >= 2 && samples_[1].ms <= ms - kWindowMs)) {
        samples_.pop_front();
    }
}

WorldPoint PointerTrack::At(double ms) const {
    KORNBEL_ASSERT(!empty());
    if (ms <= samples_.front().ms) return samples_.front().at;
    if (ms >= samples_.back().ms) return samples_.back().at;
    const auto after =
        std::find_if(samples_.begin(), samples_.end(), [ms](const Sample& s) { return s.ms > ms; });
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    const double share = (ms - a.ms) / (b.ms - a.ms);
    return {a.at.x + share * (b.at.x - a.at.x), a.at.y + share * (b.at.y - a.at.y)};
}

}  // namespace Kornbel
