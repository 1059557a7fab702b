#include "blocks.h"

#include <algorithm>
#include <vector>

#include "kornbel_assert.h"

namespace Kornbel {

namespace {

// Appends to `part` every particle linked to n through neighbour lists that
// is not in it yet, n included.
void CollectLinked(const Element* elements, int n, std::vector<int>& part) {
    if (std::find(part.begin(), part.end(), n) != part.end()) return;
    part.push_back(n);
    for (int m : elements[n].neighbors) CollectLinked(elements, m, part);
}

}  // namespace

void RemoveDisc(Element* elements, const BlockSizes& blocks, int i) {
    KORNBEL_ASSERT(ParticleBlock(blocks).Contains(i));
    Element& e = elements[i];
    e.exists = false;

    const BlockRange glues = GlueBlock(blocks);
    for (int g = glues.begin; g < glues.end; ++g) {
        Element& glue = elements[g];
        if (glue.exists && (glue.glue_a == i || glue.glue_b == i)) glue.exists = false;
    }

    const std::vector<int> partners = std::move(e.neighbors);
    e.neighbors.clear();
    for (int n : partners) {
        KORNBEL_ASSERT(ParticleBlock(blocks).Contains(n));
        std::erase(elements[n].neighbors, i);
    }

    // Each part left behind is a cluster of its own: the first keeps the
    // cluster's id, any other takes a fresh one, so that no two clusters
    // share an id.
    const int id = e.cluster_id;
    std::vector<int> done;
    bool first = true;
    for (int n : partners) {
        if (std::find(done.begin(), done.end(), n) != done.end()) continue;
        const std::vector<int> part = LinkedDiscs(elements, n);
        const int part_id = first ? id : TakeSpawnId();
        first = false;
        for (int m : part) {
            elements[m].cluster_id = part_id;
            elements[m].cluster_size = static_cast<int>(part.size());
        }
        done.insert(done.end(), part.begin(), part.end());
    }
    e.cluster_size = 1;
}

std::vector<int> LinkedDiscs(const Element* elements, int n) {
    std::vector<int> linked;
    CollectLinked(elements, n, linked);
    return linked;
}

}  // namespace Kornbel
