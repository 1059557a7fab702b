// The contact pass of a store whose walls have shapes or move
// (wall_shapes.h): segments with rounded ends, and walls that meet a disc
// with the motion of their point at the contact.
#include <cmath>
#include <span>
#include <vector>

#include "blocks.h"
#include "constants.h"
#include "contact_law.h"
#include "contact_pass.h"
#include "element_store.h"
#include "energy_ledger.h"
#include "kornbel.h"
#include "step_phases.h"
#include "verlet_list.h"
#include "wall_shapes.h"

namespace Kornbel {

namespace {

// A wall with its shape: its line, half-thickness, centre and half-length,
// length, and its kinematics when it moves.
struct ShapedWall {
    WallLine line;
    double r;
    double x, y, half_length;
    const WallKinematics* motion;
};

// The contact law between disc p and wall slot j, touching with unit normal
// (nx, ny) from p's centre at distance `gap` from the wall's core (its line
// or end point). A moving wall meets the disc with the velocity and the last
// step's way of its point at the contact, on its surface; the tally counts
// the power it puts into the disc, the force on the disc times that velocity.
template <bool kLedger>
void TouchWall(Element& p, Element& wall, int j, const ContactParameters& law, double nx, double ny,
               const ShapedWall& w, double gap, LedgerTally* tally) {
    if (w.motion == nullptr) {
        ApplyPairForce<kLedger>(p, wall, j, law, nx, ny, tally);
        return;
    }
    const double x = p.x + nx * (gap - w.r);
    const double y = p.y + ny * (gap - w.r);
    Element point;
    point.vx = w.motion->VelocityX(x, y);
    point.vy = w.motion->VelocityY(x, y);
    point.dx = w.motion->StepX(x, y);
    point.dy = w.motion->StepY(x, y);
    ApplyPairForce<kLedger>(p, point, j, law, nx, ny, tally);
    wall.fx += point.fx;
    wall.fy += point.fy;
    if constexpr (kLedger) tally->wall_power -= point.fx * point.vx + point.fy * point.vy;
}

// The line, shape and motion of each wall slot, by slot from pe_n on; absent
// walls get none.
void ListWalls(const Element* elements, BlockRange wall_block, const WallShapes& shapes,
               std::vector<ShapedWall>& walls) {
    walls.assign(static_cast<std::size_t>(wall_block.size()), {{0, 0, 0}, 0, 0, 0, 0, nullptr});
    for (int j = wall_block.begin; j < wall_block.end; ++j) {
        const Element& w = elements[j];
        if (!w.exists) continue;
        const int k = j - wall_block.begin;
        walls[static_cast<std::size_t>(k)] = {
            LineOf(w), w.r, w.x, w.y, shapes.half_length(k), shapes.kinematics(k)};
    }
}

// Within a segment's span, or for a whole line, the distance from the line
// as the box's walls take it; beyond an end, the distance from the end
// point, the normal toward it. The candidates are present walls.
template <bool kLedger>
void TouchWalls(Element* elements, int pe_n, const ContactParameters& law, int i,
                const std::vector<ShapedWall>& walls, std::span<const int> candidates,
                LedgerTally* tally) {
    Element& p = elements[i];
    for (int j : candidates) {
        const ShapedWall& w = walls[static_cast<std::size_t>(j - pe_n)];
        const double along = (p.x - w.x) * -w.line.b + (p.y - w.y) * w.line.a;
        if (!(std::fabs(along) > w.half_length)) {
            const double dist = w.line.DistanceOf(p.x, p.y);
            if (p.r + w.r - std::fabs(dist) > 0) {
                const double nx = dist < 0 ? w.line.a : -w.line.a;
                const double ny = dist < 0 ? w.line.b : -w.line.b;
                TouchWall<kLedger>(p, elements[j], j, law, nx, ny, w, std::fabs(dist), tally);
            } else {
                Forget<kLedger>(p, j, law, tally);
            }
            continue;
        }
        const double end = std::copysign(w.half_length, along);
        const double ox = w.x - end * w.line.b - p.x;
        const double oy = w.y + end * w.line.a - p.y;
        const double d2 = ox * ox + oy * oy;
        const double reach = p.r + w.r;
        if (d2 > reach * reach * kTouchSlack) {
            Forget<kLedger>(p, j, law, tally);
            continue;
        }
        const double d = std::sqrt(d2);
        // A centre on the end point has no normal: left alone, as coincident
        // particles are.
        if (d == 0) continue;
        if (reach > d) {
            TouchWall<kLedger>(p, elements[j], j, law, ox / d, oy / d, w, d, tally);
        } else {
            Forget<kLedger>(p, j, law, tally);
        }
    }
}

}  // namespace

void CalcShapedContactForces(ElementStore& store, LedgerTally* tally) {
    VerletList& pairs = store.verlet_list();
    const WallShapes& shapes = store.wall_shapes();
    pairs.Refresh(store.elements(), store.pe_n(), store.wa_n(), &shapes);
    if (tally != nullptr) {
        ContactPass<true, ShapedWall>(store.blocks(), store.physics(), store.elements(), pairs,
                                      &store.anchor_turns(), tally, shapes);
    } else {
        ContactPass<false, ShapedWall>(store.blocks(), store.physics(), store.elements(), pairs,
                                       &store.anchor_turns(), nullptr, shapes);
    }
}

}  // namespace Kornbel
