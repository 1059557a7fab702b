#include "step_phases.h"

#include "blocks.h"
#include "constants.h"
#include "verlet_list.h"
#include "wall_hold.h"

namespace Kornbel {

void ClearForces(int pe_n, int wa_n, Element* elements) {
    const BlockRange slots = ParticlesAndWalls({pe_n, wa_n, 0, 0});
    for (int k = slots.begin; k < slots.end; ++k) {
        Element& e = elements[k];
        e.fx = 0;
        e.fy = 0;
        e.torque = 0;
    }
}

namespace {

// Semi-implicit Euler for every movable element in use, after adding its
// weight to its force when kAddGravity. With kShapedWalls, the walls have
// `shapes` and `pairs` lists the walls each disc may have touched.
template <bool kAddGravity, bool kShapedWalls>
void Advance(int pe_n, int wa_n, Element* elements, double dt, double* param, double gravity,
             const WallShapes* shapes, const VerletList* pairs) {
    // Velocity from this step's force first, then position from the new
    // velocity. The increments feed next step's contact springs.
    const BlockRange slots = ParticlesAndWalls({pe_n, wa_n, 0, 0});
    thread_local WallHold kept_walls;
    WallHold& walls = kept_walls;  // the thread's own, looked up once
    const BlockRange wall_block = WallBlock({pe_n, wa_n, 0, 0});
    walls.TakeLines(elements, wall_block, shapes);
    const WallHold::ClearRect clear = walls.clear_rect();
    for (int k = slots.begin; k < slots.end; ++k) {
        Element& e = elements[k];
        if (!e.exists || !e.movable) continue;
        const double x0 = e.x;
        const double y0 = e.y;
        // Weight m g along -y, the last force of the step.
        if constexpr (kAddGravity) e.fy += -gravity * e.m;
        e.ax = e.fx / e.m;
        e.ay = e.fy / e.m;
        e.alpha = e.torque / e.inertia;
        e.vx = e.vx + dt * e.ax;
        e.vy = e.vy + dt * e.ay;
        e.omega = e.omega + dt * e.alpha;
        e.dx = dt * e.vx;
        e.dy = dt * e.vy;
        e.dtheta = dt * e.omega;
        e.x = e.x + e.dx;
        e.y = e.y + e.dy;
        e.theta = e.theta + e.dtheta;
        // A disc's centre never ends the step beyond a wall line it began on
        // the near side of.
        if (k < pe_n && !clear.HoldsMove(x0, y0, e.x, e.y)) {
            if constexpr (kShapedWalls) {
                walls.Hold(e, x0, y0, wall_block, pairs->Walls(k));
            } else {
                walls.Hold(e, x0, y0);
            }
        }
        // One correction at most keeps the angle within a turn.
        if (e.theta < 0) {
            e.theta += kTwoPi;
        } else if (e.theta > kTwoPi) {
            e.theta -= kTwoPi;
        }
        param[1] = 0.0;
    }
}

}  // namespace

void Integrate(int pe_n, int wa_n, Element* elements, double dt, double* param) {
    Advance<false, false>(pe_n, wa_n, elements, dt, param, 0, nullptr, nullptr);
}

void AddGravityAndIntegrate(int pe_n, int wa_n, Element* elements, double dt, double* param,
                            double gravity) {
    Advance<true, false>(pe_n, wa_n, elements, dt, param, gravity, nullptr, nullptr);
}

void AddGravityAndIntegrate(int pe_n, int wa_n, Element* elements, double dt, double* param,
                            double gravity, const WallShapes& shapes, const VerletList& pairs) {
    Advance<true, true>(pe_n, wa_n, elements, dt, param, gravity, &shapes, &pairs);
}

void CountDownBombs(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements) {
    const BlockRange bombs = BombBlock({pe_n, wa_n, glue_n, bomb_n});
    for (int k = bombs.begin; k < bombs.end; ++k) {
        Element& bomb = elements[k];
        if (!bomb.exists) continue;
        bomb.life = bomb.life - 1;
        if (bomb.life < 0) bomb.exists = false;
    }
}

}  // namespace Kornbel
