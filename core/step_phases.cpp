#include "step_phases.h"

#include <cmath>

#include "constants.h"

namespace Kornbel {

namespace {

// Anchors sit at 0.7 r from the centre along theta + the anchor angle.
constexpr double kAnchorFactor = 0.7;

}  // namespace

void ClearForces(int pe_n, int wa_n, Element* elements) {
    for (int k = 0; k < pe_n + wa_n; ++k) {
        Element& e = elements[k];
        e.fx = 0;
        e.fy = 0;
        e.torque = 0;
    }
}

void Integrate(int pe_n, int wa_n, Element* elements, double dt, double* param) {
    // Velocity from this step's force first, then position from the new
    // velocity. The increments feed next step's contact springs.
    for (int k = 0; k < pe_n + wa_n; ++k) {
        Element& e = elements[k];
        if (!e.exists || !e.movable) continue;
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
        // One correction at most keeps the angle within a turn.
        if (e.theta < 0) {
            e.theta += kTwoPi;
        } else if (e.theta > kTwoPi) {
            e.theta -= kTwoPi;
        }
        param[1] = 0.0;
    }
}

void MeasureGlue(int pe_n, int wa_n, int glue_n, Element* elements) {
    for (int g = pe_n + wa_n; g < pe_n + wa_n + glue_n; ++g) {
        Element& glue = elements[g];
        if (!glue.exists) continue;
        const Element& a = elements[glue.glue_a];
        const Element& b = elements[glue.glue_b];
        if (!a.exists || !b.exists) {
            glue.exists = false;
            continue;
        }
        const double bx = b.x + kAnchorFactor * b.r * std::cos(b.theta + glue.glue_angle_b);
        const double by = b.y + kAnchorFactor * b.r * std::sin(b.theta + glue.glue_angle_b);
        const double ax = a.x + kAnchorFactor * a.r * std::cos(a.theta + glue.glue_angle_a);
        const double ay = a.y + kAnchorFactor * a.r * std::sin(a.theta + glue.glue_angle_a);
        // Length and direction from the anchor on a to the anchor on b.
        const double ux = bx - ax;
        const double uy = by - ay;
        glue.r = std::sqrt(ux * ux + uy * uy);
        if (glue.r != 0) {
            glue.glue_nx = ux / glue.r;
            glue.glue_ny = uy / glue.r;
        }
    }
}

void CountDownBombs(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements) {
    const int bomb_start = pe_n + wa_n + glue_n;
    for (int k = bomb_start; k < bomb_start + bomb_n; ++k) {
        Element& bomb = elements[k];
        if (!bomb.exists) continue;
        bomb.life = bomb.life - 1;
        if (bomb.life < 0) bomb.exists = false;
    }
}

}  // namespace Kornbel
