// The contact pass. It gives exactly the result of visiting every particle
// pair, every wall, every glue slot and every bomb slot for each particle in
// index order, but skips the visits that provably change nothing:
// - a pair that is apart only resets its history, so an apart pair whose
//   history is already +0.0 needs no visit; the particle pairs and, in the
//   store's steps, the particle-wall pairs visited come from a Verlet list
//   (verlet_list.h), kept by the element store across steps or built for the
//   one pass, which visits every wall present;
// - glue and bomb slots that are free are never looked at; the lists of used
//   ones are rebuilt whenever the bond rule may have added to them, and a
//   particle only looks at the blasts within its reach along x;
// - a wall line's coefficients are computed once per pass, not per particle.
// Every force still reaches every accumulator in the same order. A pass that
// keeps a ledger tallies besides what its forces take out and put in, with
// the same forces to the bit.
//
// This header holds the pass's parts for the two files that run it: the
// box's walls in contacts.cpp, walls with shapes in shaped_walls.cpp, each
// pass built apart so that neither changes how the other is compiled. Its
// helpers have internal linkage, one copy per such file.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "blocks.h"
#include "bomb_field.h"
#include "constants.h"
#include "contact_law.h"
#include "element_store.h"
#include "energy_ledger.h"
#include "glue.h"
#include "glue_index.h"
#include "kornbel.h"
#include "kornbel_assert.h"
#include "physics.h"
#include "verlet_list.h"

namespace Kornbel {

namespace {

// Forgets a pair's history: the next touch starts without it. The tally
// counts the energy its springs held.
template <bool kLedger>
void Forget(Element& p, int j, const ContactParameters& law, LedgerTally* tally) {
    if constexpr (kLedger) {
        if (p.spring_n[j] != 0 || p.spring_t[j] != 0) {
            tally->springs_released += ContactEnergy(p.spring_n[j], p.spring_t[j], law);
        }
    }
    p.spring_n[j] = 0;
    p.spring_t[j] = 0;
}

// The energy that leaves with the clusters of i and j when they burst: their
// discs', that of the springs of every contact of theirs and of their bonds.
double ClusterEnergy(const Element* elements, const BlockSizes& blocks, const Physics& physics,
                     int i, int j) {
    std::vector<int> members = LinkedDiscs(elements, i);
    for (int k : LinkedDiscs(elements, j)) members.push_back(k);
    std::vector<bool> member(static_cast<std::size_t>(blocks.pe_n), false);
    for (int k : members) member[static_cast<std::size_t>(k)] = true;
    double energy = 0;
    const int slots = ParticlesAndWalls(blocks).end;
    for (int d : members) {
        energy += DiscEnergy(elements[d], physics.gravity);
        for (int k = 0; k < slots; ++k) {
            // A pair within the clusters counts once, from its lower slot.
            if (k == d || !elements[k].exists || (k < d && member[static_cast<std::size_t>(k)])) {
                continue;
            }
            const Element& low = elements[k < d ? k : d];
            const int high = k < d ? d : k;
            energy += ContactEnergy(low.spring_n[high], low.spring_t[high],
                                    physics.ContactWith(high, blocks.pe_n));
        }
    }
    const BlockRange glue = GlueBlock(blocks);
    for (int g = glue.begin; g < glue.end; ++g) {
        const Element& bond = elements[g];
        if (bond.exists && member[static_cast<std::size_t>(bond.glue_a)])
            energy += BondEnergy(bond);
    }
    return energy;
}

// Contact force and bond rule for each touching candidate pair of i, history
// reset for each apart one. True when the bond rule ran: it may have placed
// glue elements or bombs.
template <bool kLedger>
bool TouchParticles(Element* elements, const BlockSizes& blocks, const Physics& physics, int i,
                    std::span<const int> candidates, LedgerTally* tally) {
    Element& p = elements[i];
    const ContactParameters& law = physics.particle_contact;
    bool bond_rule_ran = false;
    for (int j : candidates) {
        Element& q = elements[j];
        if (!q.exists) continue;
        if (!p.movable && !q.movable) continue;
        const double ox = q.x - p.x;
        const double oy = q.y - p.y;
        const double d2 = ox * ox + oy * oy;
        const double reach = p.r + q.r;
        // Clearly apart: sqrt(d2) cannot come out below the reach.
        if (d2 > reach * reach * kTouchSlack) {
            Forget<kLedger>(p, j, law, tally);
            continue;
        }
        const double d = std::sqrt(d2);
        // Coincident centres have no normal: such a pair is left alone.
        if (d == 0) continue;
        if (reach > d) {
            const double nx = ox / d;
            const double ny = oy / d;
            ApplyPairForce<kLedger>(p, q, j, law, nx, ny, tally);
            // A particle that burst earlier in its own work bonds no more.
            if (p.exists && p.type == q.type && p.cluster_id != q.cluster_id && physics.glue) {
                const bool bursts = p.cluster_size + q.cluster_size >= kBurstClusterSize;
                // Without bursts, a touch that would burst makes no bond.
                if (bursts && !physics.bursts) continue;
                if constexpr (kLedger) {
                    if (bursts) tally->burst += ClusterEnergy(elements, blocks, physics, i, j);
                }
                if constexpr (kLedger) tally->bond_rule_ran = true;
                TryBond(elements, blocks.pe_n, blocks.wa_n, blocks.glue_n, blocks.bomb_n, i, j, nx,
                        ny);
                bond_rule_ran = true;
            }
        } else {
            // Apart: the next touch starts without history.
            Forget<kLedger>(p, j, law, tally);
        }
    }
    return bond_rule_ran;
}

// Glue bonds with an end on i pull it toward the other anchor; the anchors'
// cosines and sines come from `turns` when given. The tally counts the
// moment's excess: a bond turns its disc with the arm of the full radius,
// though it pulls at an anchor kAnchorFactor r from the centre, and the
// moment beyond the anchor's gives energy no stretch held. One instance per
// pass keeps it inlined where the pass calls it.
template <bool kLedger>
void PullAlongBonds(Element* elements, int glue_start, int i, const GlueIndex& glue,
                    AnchorTurns* turns, LedgerTally* tally) {
    Element& p = elements[i];
    const double theta = p.theta;
    const double torque = p.torque;
    for (int slot : glue.BondsOf(i)) {
        const Element& g = elements[slot];
        const int end = g.glue_a == i ? 0 : 1;
        const double anchor_angle = end == 0 ? g.glue_angle_a : g.glue_angle_b;
        const Turn anchor = turns ? turns->At(slot - glue_start, end, theta + anchor_angle)
                                  : Turn::Of(theta + anchor_angle);
        if (end == 0) {
            ApplyGlueForce(elements, i, anchor, g.glue_nx, g.glue_ny, g.r);
        } else {
            ApplyGlueForce(elements, i, anchor, -g.glue_nx, -g.glue_ny, g.r);
        }
    }
    if constexpr (kLedger) {
        tally->bond_moment_power += (1 - kAnchorFactor) * (p.torque - torque) * p.omega;
    }
}

// Working storage of one pass, kept per thread so that a step does not
// allocate once the buffers have grown; it carries nothing between passes.
template <class Wall>
struct PassScratch {
    std::vector<Wall> walls;
    GlueIndex glue;
    BombField bombs;
};

// The pass over the particle pairs and particle-wall pairs listed in `pairs`,
// which must hold every pair that may touch or holds history; `turns`, when
// given, remembers the bond anchors' cosines and sines; `tally` is used only
// with kLedger. Wall is what the pass keeps of a wall slot, and the file that
// runs the pass has, for a std::vector<Wall>, ListWalls(elements,
// wall_block, context, walls), which takes the walls in before the pass, from
// `context` besides the records, and TouchWalls<kLedger>(elements, pe_n,
// law, i, walls, candidates, tally), which meets particle i with its
// candidate walls.
template <bool kLedger, class Wall, class WallContext>
void ContactPass(const BlockSizes& blocks, const Physics& physics_in, Element* elements,
                 const VerletList& pairs, AnchorTurns* turns, LedgerTally* tally,
                 const WallContext& wall_context) {
    // A copy of its own, which no write to the records can alias, lets the
    // pass keep the laws' coefficients in registers.
    const Physics physics = physics_in;
    const int pe_n = blocks.pe_n;
    const BlockRange bomb_block = BombBlock(blocks);

    thread_local PassScratch<Wall> s;
    ListWalls(elements, WallBlock(blocks), wall_context, s.walls);
    s.glue.Build(elements, pe_n, blocks.wa_n, blocks.glue_n);
    s.bombs.Build(elements, bomb_block.begin, bomb_block.end);

    for (int i = 0; i < pe_n; ++i) {
        Element& p = elements[i];
        if (!p.exists) continue;
        if (TouchParticles<kLedger>(elements, blocks, physics, i, pairs.Partners(i), tally)) {
            s.glue.Build(elements, pe_n, blocks.wa_n, blocks.glue_n);
            s.bombs.Build(elements, bomb_block.begin, bomb_block.end);
        }
        TouchWalls<kLedger>(elements, pe_n, physics.wall_contact, i, s.walls, pairs.Walls(i),
                            tally);
        PullAlongBonds<kLedger>(elements, GlueBlock(blocks).begin, i, s.glue, turns, tally);
        // Bombs push a fixed force away from the blast centre while overlapping.
        if (p.movable) {
            if constexpr (kLedger) {
                const double fx = p.fx;
                const double fy = p.fy;
                s.bombs.Push(p);
                tally->blast_power += (p.fx - fx) * p.vx + (p.fy - fy) * p.vy;
            } else {
                s.bombs.Push(p);
            }
        }
    }
}

}  // namespace

}  // namespace Kornbel
