/*
 * Counts scene figures for the info panel: the slots in use in the particle, glue and bomb blocks;
 * the pressing contacts, read from each disc's normal spring history row; and the discs in use of
 * each kind.
 */
#include "play/lab/contact_figures.h"

#include <algorithm>

#include "core/blocks.h"

namespace Kornbel {

SceneCounts CountScene(const ElementStore& store) {
    return {CountDiscs(store), CountInUse(store.elements(), GlueBlock(store.blocks())),
            CountInUse(store.elements(), BombBlock(store.blocks()))};
}

ContactFigures MeasureContacts(const ElementStore& store) {
    const Element* elements = store.elements();
    ContactFigures figures;
    const auto note = [&](double force) {
        // Written as !(force > 0) so that zero, negative and NaN forces are all skipped.
        if (!(force > 0)) return;
        ++figures.contacts;
        figures.largest_force = std::max(figures.largest_force, force);
    };
    // A pair's history lives with its lower slot, always a disc.
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& disc = elements[i];
        if (!disc.exists || disc.spring_n == nullptr) continue;
        // The row is indexed by partner slot, running over later discs and the walls up to the
        // first glue slot.
        for (int j = i + 1; j < store.glue_start(); ++j) {
            if (elements[j].exists) note(disc.spring_n[j]);
        }
    }
    return figures;
}

std::array<int, FrameSchedule::kKinds> CountDiscsByKind(const ElementStore& store) {
    std::array<int, FrameSchedule::kKinds> counts{};
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& disc = store.elements()[i];
        // A type outside [0, kKinds) is skipped, which keeps the index within the array.
        if (disc.exists && disc.type >= 0 && disc.type < FrameSchedule::kKinds) {
            ++counts[static_cast<std::size_t>(disc.type)];
        }
    }
    return counts;
}

}  // namespace Kornbel
