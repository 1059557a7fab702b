// Four discs of one kind in a free stretch of the box: three bonded in a row
// and a fourth that touches the row's end (or stops short of it), so that
// the first time step bursts all four (or none).
#pragma once

#include "core/element_store.h"
#include "core/kornbel.h"

namespace Kornbel::testing {

// Slots first .. first + 3, centred on height y.
inline void PlaceFourOfAKind(ElementStore& store, int first, double y, bool touching) {
    Element* e = store.elements();
    const double xs[] = {-9, -3, 3, touching ? 8.5 : 12};
    for (int k = 0; k < 4; ++k) {
        const int i = first + k;
        InitElement(e, i, ParticlesAndWalls(store.blocks()).size(), true, 3, xs[k], y, 0, 0, 0, 0);
        e[i].type = 5;
        e[i].cluster_id = 1000 + i;
    }
    for (int k = 0; k < 2; ++k) {
        TryBond(e, store.pe_n(), store.wa_n(), store.glue_n(), store.bomb_n(), first + k,
                first + k + 1, 1, 0);
    }
}

}  // namespace Kornbel::testing
