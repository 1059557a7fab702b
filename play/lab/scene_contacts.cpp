/*
 * Lists the contacts held in the discs' spring history rows and derives figures from them.
 * ListContacts picks up each pair whose springs are not zero. OverlapOf measures one pair's
 * geometry now, and ContactsPerDisc tallies how many contacts end on each disc.
 */
#include "play/lab/scene_contacts.h"

#include <cmath>

#include "core/blocks.h"

namespace Kornbel {

std::vector<SceneContact> ListContacts(const ElementStore& store) {
    const Element* elements = store.elements();
    const BlockRange walls = WallBlock(store.blocks());
    // The store's pair list, while it holds every pair with history, spares
    // a look at each disc's whole history row.
    const VerletList& listed = store.verlet_list();
    // The list is trusted only while it holds every pair with history and was built for the
    // current particle count; otherwise the whole row is scanned.
    const bool use_list = listed.HoldsAllHistory() && listed.particles() == store.pe_n();
    std::vector<SceneContact> contacts;
    // A pair's history lives in the row of its lower slot, always a disc.
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& disc = elements[i];
        if (!disc.exists || disc.spring_n == nullptr) continue;
        const auto visit = [&](int j) {
            const Element& partner = elements[j];
            const double normal = disc.spring_n[j];
            const double tangential = disc.spring_t[j];
            // A pair whose partner slot is gone, or whose two springs are both zero, is left out.
            if (!partner.exists || (normal == 0 && tangential == 0)) return;
            contacts.push_back({i, j, normal, tangential});
        };
        if (use_list) {
            for (int j : listed.Partners(i)) visit(j);
            for (int j : listed.Walls(i)) visit(j);
        } else {
            // Scans every slot after i, up to the end of the wall block, so later discs and walls
            // are both covered.
            for (int j = i + 1; j < walls.end; ++j) visit(j);
        }
    }
    return contacts;
}

double OverlapOf(const ElementStore& store, const SceneContact& contact) {
    const Element& disc = store.elements()[contact.i];
    const Element& partner = store.elements()[contact.j];
    if (WallBlock(store.blocks()).Contains(contact.j)) {
        // Taking the absolute distance gives the same overlap on either side of the wall's line;
        // partner.r stands for the wall's half-thickness.
        return disc.r + partner.r - std::fabs(LineOf(partner).DistanceOf(disc.x, disc.y));
    }
    const double dx = partner.x - disc.x;
    const double dy = partner.y - disc.y;
    // Radii 1 and 1 with centres 1.5 apart give an overlap of 0.5.
    return disc.r + partner.r - std::sqrt(dx * dx + dy * dy);
}

std::vector<int> ContactsPerDisc(const ElementStore& store,
                                 const std::vector<SceneContact>& contacts) {
    std::vector<int> counts(static_cast<std::size_t>(store.pe_n()), 0);
    for (const SceneContact& c : contacts) {
        ++counts[static_cast<std::size_t>(c.i)];
        // Each disc-disc contact counts for both discs; wall slots, at or past pe_n, have no
        // entry.
        if (c.j < store.pe_n()) ++counts[static_cast<std::size_t>(c.j)];
    }
    return counts;
}

}  // namespace Kornbel
