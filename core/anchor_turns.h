// Cosine and sine of the bond anchors' angles, remembered from one use to the
// next. A time step measures each bond at the angles theta + anchor angle of
// its two ends, and the next contact pass pulls along the very same angles.
// Each value is keyed on the exact bits of its angle, so a remembered value is
// what Cos and Sin give for those bits, and using it changes no result
// whatever happened in between.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "exact_maths.h"

namespace Kornbel {

// Cosine and sine of one angle.
struct Turn {
    double cos, sin;

    static Turn Of(double angle) {
        const SineCosine sc = SinCos(angle);
        return {sc.cos, sc.sin};
    }
};

class AnchorTurns {
public:
    // Turn::Of(angle) for end `end` (0 for glue_a, 1 for glue_b) of the glue
    // slot `slot` counted from the start of the glue block.
    Turn At(int slot, int end, double angle) {
        const auto k = 2 * static_cast<std::size_t>(slot) + static_cast<std::size_t>(end);
        if (k >= memo_.size()) memo_.resize(k + 1);
        Entry& m = memo_[k];
        const auto bits = std::bit_cast<std::uint64_t>(angle);
        if (!m.known || m.bits != bits) m = {true, bits, Turn::Of(angle)};
        return m.turn;
    }

private:
    struct Entry {
        bool known = false;
        std::uint64_t bits = 0;
        Turn turn{};
    };
    std::vector<Entry> memo_;
};

}  // namespace Kornbel
