// The glue bonds in use during a contact pass, listed under the particles
// they join, so that a particle finds its bonds without looking at every glue
// slot. Each particle's bonds are kept in slot order, as their pulls must be
// added in that order.
#pragma once

#include <span>
#include <vector>

#include "kornbel.h"

namespace Kornbel {

class GlueIndex {
public:
    // Lists the glue slots in use in [pe_n + wa_n, pe_n + wa_n + glue_n) under
    // each end that names a particle of [0, pe_n); a slot whose two ends name
    // the same particle is listed once for it.
    void Build(const Element* elements, int pe_n, int wa_n, int glue_n);

    // The glue slots with an end on particle i, increasing.
    std::span<const int> BondsOf(int i) const {
        if (first_.empty()) return {};
        const auto first = first_[static_cast<std::size_t>(i)];
        const auto last = first_[static_cast<std::size_t>(i) + 1];
        return {items_.data() + first, static_cast<std::size_t>(last - first)};
    }

private:
    // Per particle: first entry in items_, plus an end marker; empty when no
    // glue slot is in use.
    std::vector<int> first_;
    std::vector<int> items_;  // glue slots by particle, increasing within a particle
    std::vector<int> fill_;   // next free entry of each particle while listing
    struct End {
        int particle, slot;
    };
    std::vector<End> ends_;  // bond ends in slot order while listing
};

}  // namespace Kornbel
