// The contact pass with the box's walls, whole lines at rest, and the
// routines that run it (contact_pass.h).
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "blocks.h"
#include "constants.h"
#include "contact_pass.h"
#include "element_store.h"
#include "energy_ledger.h"
#include "kornbel.h"
#include "kornbel_assert.h"
#include "physics.h"
#include "step_phases.h"
#include "verlet_list.h"

namespace Kornbel {

namespace {

// A wall's line and its half-thickness, length.
struct WallReach {
    WallLine line;
    double r;
};

// The line of each wall slot, by slot from pe_n on; absent walls get none.
void ListWalls(const Element* elements, BlockRange wall_block, std::nullptr_t,
               std::vector<WallReach>& walls) {
    walls.assign(static_cast<std::size_t>(wall_block.size()), {{0, 0, 0}, 0});
    for (int j = wall_block.begin; j < wall_block.end; ++j) {
        const Element& w = elements[j];
        if (!w.exists) continue;
        walls[static_cast<std::size_t>(j - wall_block.begin)] = {LineOf(w), w.r};
    }
}

// Walls: signed distance of the centre from each candidate wall's line; the
// candidates are present walls.
template <bool kLedger>
void TouchWalls(Element* elements, int pe_n, const ContactParameters& law, int i,
                const std::vector<WallReach>& walls, std::span<const int> candidates,
                LedgerTally* tally) {
    Element& p = elements[i];
    for (int j : candidates) {
        const WallReach& w = walls[static_cast<std::size_t>(j - pe_n)];
        const double dist = w.line.DistanceOf(p.x, p.y);
        if (p.r + w.r - std::fabs(dist) > 0) {
            // Normal from the centre toward the line.
            const double nx = dist < 0 ? w.line.a : -w.line.a;
            const double ny = dist < 0 ? w.line.b : -w.line.b;
            ApplyPairForce<kLedger>(p, elements[j], j, law, nx, ny, tally);
        } else {
            Forget<kLedger>(p, j, law, tally);
        }
    }
}

// Gravity along -y on everything present and movable in `slots`: weight m
// g, force.
void AddGravity(Element* elements, BlockRange slots, double gravity) {
    for (int i = slots.begin; i < slots.end; ++i) {
        Element& e = elements[i];
        if (e.exists && e.movable) e.fy += -gravity * e.m;
    }
}

}  // namespace

void CalcContactForces(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements) {
    KORNBEL_ASSERT(pe_n >= 0 && wa_n >= 0 && glue_n >= 0 && bomb_n >= 0);
    thread_local VerletList pairs;
    pairs.BuildForOnePass(elements, pe_n, wa_n);
    ContactPass<false, WallReach>({pe_n, wa_n, glue_n, bomb_n}, kSpecifiedPhysics, elements, pairs,
                                  nullptr, nullptr, nullptr);
}

void CalcContactForces(ElementStore& store, LedgerTally* tally) {
    if (store.wall_shapes().shaped()) {
        CalcShapedContactForces(store, tally);
        return;
    }
    VerletList& pairs = store.verlet_list();
    pairs.Refresh(store.elements(), store.pe_n(), store.wa_n());
    if (tally != nullptr) {
        ContactPass<true, WallReach>(store.blocks(), store.physics(), store.elements(), pairs,
                                     &store.anchor_turns(), tally, nullptr);
    } else {
        ContactPass<false, WallReach>(store.blocks(), store.physics(), store.elements(), pairs,
                                      &store.anchor_turns(), nullptr, nullptr);
    }
}

void CalcContacts(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements) {
    CalcContactForces(pe_n, wa_n, glue_n, bomb_n, elements);
    AddGravity(elements, ParticlesAndWalls({pe_n, wa_n, glue_n, bomb_n}), kGravity);
}

void CalcContacts(ElementStore& store) {
    CalcContactForces(store, nullptr);
    AddGravity(store.elements(), ParticlesAndWalls(store.blocks()), store.physics().gravity);
}

}  // namespace Kornbel
