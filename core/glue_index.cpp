/*
 * Builds the per-particle bond lists in two passes: the in-use slots' ends that name a particle
 * are gathered in slot order, then a counting sort turns them into offsets in first_ and one flat
 * slot list in items_ that BondsOf slices.
 */
#include "glue_index.h"

#include "blocks.h"

namespace Kornbel {

void GlueIndex::Build(const Element* elements, int pe_n, int wa_n, int glue_n) {
    const BlockRange glues = GlueBlock({pe_n, wa_n, glue_n, 0});
    ends_.clear();
    for (int g = glues.begin; g < glues.end; ++g) {
        const Element& glue = elements[g];
        if (!glue.exists) continue;
        if (glue.glue_a >= 0 && glue.glue_a < pe_n) ends_.push_back({glue.glue_a, g});
        if (glue.glue_b >= 0 && glue.glue_b < pe_n && glue.glue_b != glue.glue_a) {
            ends_.push_back({glue.glue_b, g});
        }
    }
    first_.clear();
    // With no ends first_ stays empty, which BondsOf reads as no bonds for any particle.
    if (ends_.empty()) return;

    // Counting sort by particle; the ends are in slot order, so each list
    // comes out increasing.
    auto at = [](std::vector<int>& v, int k) -> int& { return v[static_cast<std::size_t>(k)]; };
    first_.assign(static_cast<std::size_t>(pe_n) + 1, 0);
    for (const End& end : ends_) ++at(first_, end.particle + 1);
    // Counts of 2, 0, 1 for particles 0, 1, 2 give first_ 0, 2, 0, 1, then offsets 0, 2, 2, 3.
    for (int i = 0; i < pe_n; ++i) at(first_, i + 1) += at(first_, i);
    items_.resize(ends_.size());
    fill_.assign(first_.begin(), first_.end() - 1);
    for (const End& end : ends_) at(items_, at(fill_, end.particle)++) = end.slot;
}

}  // namespace Kornbel
