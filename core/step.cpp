/*
 * Runs one time step, either on bare block sizes with the core's fixed gravity or on an
 * ElementStore with its own gravity, wall shapes and optional energy ledger. Both keep one order:
 * clear forces, gather contact forces, add gravity and integrate, measure glue, count down bombs.
 * The store's step then moves walls that move and holds the discs they sweep.
 */
#include <vector>

#include "blocks.h"
#include "constants.h"
#include "element_store.h"
#include "glue.h"
#include "kornbel.h"
#include "kornbel_assert.h"
#include "step_phases.h"
#include "wall_hold.h"

namespace Kornbel {

void CalcStep(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements, double dt,
              double* param) {
    KORNBEL_ASSERT(pe_n >= 0 && wa_n >= 0 && glue_n >= 0 && bomb_n >= 0 && param != nullptr);
    ClearForces(pe_n, wa_n, elements);
    CalcContactForces(pe_n, wa_n, glue_n, bomb_n, elements);
    AddGravityAndIntegrate(pe_n, wa_n, elements, dt, param, kGravity);
    // Bonds are measured at the positions just integrated, for the next step's contact pass to
    // pull along.
    MeasureGlue(pe_n, wa_n, glue_n, elements);
    CountDownBombs(pe_n, wa_n, glue_n, bomb_n, elements);
}

namespace {

// The bonds the bond rule made in this step's pass: not measured yet, they
// have no direction.
void ListNewBonds(const Element* elements, BlockRange glue, std::vector<int>& bonds) {
    for (int g = glue.begin; g < glue.end; ++g) {
        const Element& bond = elements[g];
        // A zero direction marks a bond the bond rule made in this step's pass, which MeasureGlue
        // has not yet measured.
        if (bond.exists && bond.glue_nx == 0 && bond.glue_ny == 0) bonds.push_back(g);
    }
}

// The store's step; kShapedWalls when its walls have shapes or move.
template <bool kShapedWalls>
void StepStore(ElementStore& store, double dt, double* param) {
    const int pe_n = store.pe_n(), wa_n = store.wa_n();
    const int glue_n = store.glue_n(), bomb_n = store.bomb_n();
    Element* elements = store.elements();
    EnergyLedger* ledger = store.ledger();
    const double gravity = store.physics().gravity;
    const auto integrate = [&] {
        if constexpr (kShapedWalls) {
            AddGravityAndIntegrate(pe_n, wa_n, elements, dt, param, gravity, store.wall_shapes(),
                                   store.verlet_list());
        } else {
            AddGravityAndIntegrate(pe_n, wa_n, elements, dt, param, gravity);
        }
    };
    ClearForces(pe_n, wa_n, elements);
    if (ledger == nullptr) {
        CalcContactForces(store, nullptr);
        integrate();
        MeasureGlue(pe_n, wa_n, glue_n, elements, store.anchor_turns());
    } else {
        LedgerTally tally;
        CalcContactForces(store, &tally);
        integrate();
        tally.AddTo(*ledger, dt);
        // thread_local keeps the vector's storage from step to step on each thread, without
        // sharing it between threads.
        thread_local std::vector<int> new_bonds;
        new_bonds.clear();
        // New bonds are listed before MeasureGlue gives them a direction; it also removes bonds
        // that lost a particle, so only bonds still in use after it add to bonds_formed.
        if (tally.bond_rule_ran) ListNewBonds(elements, GlueBlock(store.blocks()), new_bonds);
        MeasureGlue(pe_n, wa_n, glue_n, elements, store.anchor_turns());
        for (int g : new_bonds) {
            if (elements[g].exists) ledger->bonds_formed += BondEnergy(elements[g]);
        }
    }
    CountDownBombs(pe_n, wa_n, glue_n, bomb_n, elements);
    if constexpr (kShapedWalls) {
        if (store.wall_shapes().moving()) {
            // The walls' lines before and after they move on, each made once,
            // for the discs they sweep.
            thread_local std::vector<WallLine> before, after;
            const BlockRange walls = WallBlock(store.blocks());
            const auto take_lines = [&](std::vector<WallLine>& lines) {
                lines.clear();
                for (int j = walls.begin; j < walls.end; ++j) lines.push_back(LineOf(elements[j]));
            };
            // Taking every wall's line before and after AdvanceWalls lets HoldSwept compare each
            // wall's old and new line for the discs the Verlet list has near it.
            take_lines(before);
            store.AdvanceWalls(dt);
            take_lines(after);
            const VerletList& pairs = store.verlet_list();
            WallHold::HoldSwept(elements, pe_n, walls, store.wall_shapes(), before, after,
                                [&pairs](int i) { return pairs.Walls(i); });
        }
    }
}

}  // namespace

void CalcStep(ElementStore& store, double dt, double* param) {
    KORNBEL_ASSERT(param != nullptr);
    // A store whose walls have shapes takes the segment contacts and per-disc wall lists of
    // StepStore<true>; any other store takes the plain path.
    if (store.wall_shapes().shaped()) {
        StepStore<true>(store, dt, param);
    } else {
        StepStore<false>(store, dt, param);
    }
}

}  // namespace Kornbel
