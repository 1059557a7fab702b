/*
 * Walks the bonds breadth first: the growing cluster is both the queue and the set of discs
 * already found.
 */
#include "bonded_cluster.h"

#include <algorithm>

namespace Kornbel {

std::vector<int> BondedCluster(const ElementStore& store, int disc) {
    const Element* elements = store.elements();
    std::vector<int> cluster{disc};
    for (std::size_t k = 0; k < cluster.size(); ++k) {
        for (const int n : elements[cluster[k]].neighbors) {
            if (n < 0 || n >= store.pe_n() || !elements[n].exists) continue;
            // A disc already found is kept out, so each disc appears once and bond cycles end the
            // walk.
            if (std::find(cluster.begin(), cluster.end(), n) == cluster.end()) cluster.push_back(n);
        }
    }
    return cluster;
}

}  // namespace Kornbel
