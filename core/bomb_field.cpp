#include "bomb_field.h"

#include <algorithm>
#include <cmath>

#include "constants.h"

namespace Kornbel {

void BombField::Build(const Element* elements, int bomb_start, int bomb_end) {
    x_.clear();
    y_.clear();
    r_.clear();
    r_max_ = 0;
    scan_all_ = false;
    for (int j = bomb_start; j < bomb_end; ++j) {
        const Element& bomb = elements[j];
        if (!bomb.exists) continue;
        x_.push_back(bomb.x);
        y_.push_back(bomb.y);
        r_.push_back(bomb.r);
        if (!std::isfinite(bomb.x) || !std::isfinite(bomb.y) || !std::isfinite(bomb.r)) {
            scan_all_ = true;
        } else {
            r_max_ = std::max(r_max_, bomb.r);
        }
    }
    if (scan_all_) return;
    by_x_.resize(x_.size());
    for (std::size_t k = 0; k < by_x_.size(); ++k) by_x_[k] = static_cast<int>(k);
    const auto by_x = [&](int a, int b) {
        return x_[static_cast<std::size_t>(a)] < x_[static_cast<std::size_t>(b)];
    };
    // Blasts often lie in slot order already.
    if (!std::is_sorted(by_x_.begin(), by_x_.end(), by_x)) {
        std::sort(by_x_.begin(), by_x_.end(), by_x);
    }
}

// The push of one blast: a fixed force away from its centre while the
// particle overlaps it, whatever the depth.
void BombField::PushFrom(Element& p, std::size_t k) const {
    const double ox = x_[k] - p.x;
    const double oy = y_[k] - p.y;
    const double d = std::sqrt(ox * ox + oy * oy);
    if (d == 0) return;  // no direction to push along
    if (p.r + r_[k] > d) {
        const double nx = ox / d;
        const double ny = oy / d;
        p.fx += -kBombPush * nx;
        p.fy += -kBombPush * ny;
    }
}

void BombField::PushFromListed(Element& p) {
    // An overlapping blast has |x - p.x| below its reach p.r + r up to a few
    // rounding units, which kNearMargin covers; the difference is formed as
    // the push forms it, so the window is exact.
    const double window = (p.r + r_max_) * (1 + kNearMargin);
    if (scan_all_ || !(window < kUnboundedReach)) {
        for (std::size_t k = 0; k < x_.size(); ++k) PushFrom(p, k);
        return;
    }
    if (!(window > 0)) return;  // nothing can overlap
    const auto offset = [&](int k) { return x_[static_cast<std::size_t>(k)] - p.x; };
    // All blasts beyond the window on one side: no lookup needed.
    if (offset(by_x_.back()) < -window || offset(by_x_.front()) > window) return;
    const auto first = std::partition_point(by_x_.begin(), by_x_.end(),
                                            [&](int k) { return offset(k) < -window; });
    const auto last =
        std::partition_point(first, by_x_.end(), [&](int k) { return offset(k) <= window; });
    hits_.assign(first, last);
    std::sort(hits_.begin(), hits_.end());
    for (int k : hits_) PushFrom(p, static_cast<std::size_t>(k));
}

}  // namespace Kornbel
