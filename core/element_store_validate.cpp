// ElementStore::Validate: the store's invariants, checked in the builds
// that keep KORNBEL_ASSERT.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "blocks.h"
#include "constants.h"
#include "element_store.h"
#include "kornbel_assert.h"

namespace Kornbel {

namespace {

// Each bond must be listed once, at both of its ends, and only between particles in use; a
// particle's cluster_size must equal the number of discs LinkedDiscs returns from it, and all of
// those discs must share its cluster_id.
void ValidateParticles(const Element* elements, const BlockSizes& blocks) {
    const BlockRange particles = ParticleBlock(blocks);
    for (int i = particles.begin; i < particles.end; ++i) {
        const Element& p = elements[i];
        if (!p.exists) continue;
        for (int n : p.neighbors) {
            KORNBEL_ASSERT(particles.Contains(n) && n != i && elements[n].exists);
            KORNBEL_ASSERT(std::count(p.neighbors.begin(), p.neighbors.end(), n) == 1);
            const std::vector<int>& back = elements[n].neighbors;
            KORNBEL_ASSERT(std::find(back.begin(), back.end(), i) != back.end());
        }
        const std::vector<int> cluster = LinkedDiscs(elements, i);
        KORNBEL_ASSERT(p.cluster_size == static_cast<int>(cluster.size()));
        for (int n : cluster) KORNBEL_ASSERT(elements[n].cluster_id == p.cluster_id);
    }
}

// Each bond i < n is carried by exactly one glue element in use, and every
// glue element in use carries one.
void ValidateGlue(const Element* elements, const BlockSizes& blocks) {
    const BlockRange particles = ParticleBlock(blocks);
    const BlockRange glues = GlueBlock(blocks);
    int bonds = 0;
    for (int i = particles.begin; i < particles.end; ++i) {
        if (!elements[i].exists) continue;
        // Bonds are already checked to be listed at both ends, so counting only from the lower
        // index counts each bond once.
        for (int n : elements[i].neighbors) bonds += i < n ? 1 : 0;
    }
    std::vector<std::pair<int, int>> carried;
    for (int g = glues.begin; g < glues.end; ++g) {
        const Element& glue = elements[g];
        if (!glue.exists) continue;
        KORNBEL_ASSERT(particles.Contains(glue.glue_a) && particles.Contains(glue.glue_b));
        // Requiring glue_a < glue_b gives each bond a single ordered pair, so two glue elements
        // carrying the same bond sort next to each other.
        KORNBEL_ASSERT(glue.glue_a < glue.glue_b && elements[glue.glue_a].exists);
        const std::vector<int>& partners = elements[glue.glue_a].neighbors;
        KORNBEL_ASSERT(std::find(partners.begin(), partners.end(), glue.glue_b) != partners.end());
        carried.emplace_back(glue.glue_a, glue.glue_b);
    }
    // Every glue element names a bond; none shares its bond with another, and
    // there are as many as bonds, so none is left without.
    std::sort(carried.begin(), carried.end());
    // Once sorted, any two equal adjacent pairs would be two glue elements on one bond.
    KORNBEL_ASSERT(std::adjacent_find(carried.begin(), carried.end()) == carried.end());
    // With every glue element naming a real bond and none repeated, equal counts mean no bond is
    // left without a glue element.
    KORNBEL_ASSERT(static_cast<int>(carried.size()) == bonds);
}

void ValidateBombs(const Element* elements, const BlockSizes& blocks) {
    const BlockRange bombs = BombBlock(blocks);
    for (int b = bombs.begin; b < bombs.end; ++b) {
        const Element& bomb = elements[b];
        // Bombs not in use are not checked, whatever their life holds.
        KORNBEL_ASSERT(!bomb.exists || (0 <= bomb.life && bomb.life <= kBombLife));
    }
}

}  // namespace

void ElementStore::Validate() const {
    // The checks below still compile but are skipped whenever asserts are compiled out.
    if constexpr (!kAssertsActive) return;
    KORNBEL_ASSERT(size() == AllSlots(blocks_).size());
    const auto rows = static_cast<std::size_t>(ParticlesAndWalls(blocks_).size());
    KORNBEL_ASSERT(history_.size() == 2 * rows * rows);
    for (int k = 0; k < size(); ++k) {
        const Element& e = elements_[static_cast<std::size_t>(k)];
        if (ParticlesAndWalls(blocks_).Contains(k)) {
            // Record k's normal row must start at 2k * rows and its tangential row at rows entries
            // after it, the layout the constructor set up.
            const double* own = history_.data() + 2 * static_cast<std::size_t>(k) * rows;
            KORNBEL_ASSERT(e.spring_n == own && e.spring_t == own + rows);
        } else {
            // Glue and bomb records must have no history pointers at all.
            KORNBEL_ASSERT(e.spring_n == nullptr && e.spring_t == nullptr);
        }
    }
    ValidateParticles(elements(), blocks_);
    ValidateGlue(elements(), blocks_);
    ValidateBombs(elements(), blocks_);
}

}  // namespace Kornbel
