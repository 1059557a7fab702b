#include <cmath>

#include "core/exact_maths.h"
#include "core/glue.h"
#include "reference_core.h"

namespace Kornbel::testing {

namespace {

constexpr double kGravity = 9.80665;
constexpr double kBombPush = 100000;

}  // namespace

void ReferenceCalcContacts(int pe_n, int wa_n, int glue_n, int bomb_n, Element* elements) {
    const int wall_start = pe_n;
    const int glue_start = pe_n + wa_n;
    const int bomb_start = glue_start + glue_n;
    const int bomb_end = bomb_start + bomb_n;

    for (int i = 0; i < pe_n; ++i) {
        Element& p = elements[i];
        if (!p.exists) continue;

        // Particle pairs, each visited once from its lower index.
        for (int j = i + 1; j < pe_n; ++j) {
            Element& q = elements[j];
            if (!q.exists) continue;
            if (!p.movable && !q.movable) continue;
            const double ox = q.x - p.x;
            const double oy = q.y - p.y;
            const double d = std::sqrt(ox * ox + oy * oy);
            // Coincident centres have no normal: such a pair is left alone.
            if (d == 0) continue;
            if (p.r + q.r > d) {
                const double nx = ox / d;
                const double ny = oy / d;
                CalcPairForce(elements, pe_n, i, j, nx, ny);
                // A particle that burst earlier in its own work bonds no more.
                if (p.exists && p.type == q.type && p.cluster_id != q.cluster_id) {
                    TryBond(elements, pe_n, wa_n, glue_n, bomb_n, i, j, nx, ny);
                }
            } else {
                // Apart: the next touch starts without history.
                p.spring_n[j] = 0;
                p.spring_t[j] = 0;
            }
        }

        // Walls: infinite lines a x + b y + c = 0 through (x, y) at angle theta.
        for (int j = wall_start; j < glue_start; ++j) {
            const Element& w = elements[j];
            if (!w.exists) continue;
            const double a = Sin(w.theta);
            const double b = -Cos(w.theta);
            const double c = -(a * w.x + b * w.y);
            const double s = a * p.x + b * p.y + c;  // signed distance of the centre
            if (p.r + w.r - std::fabs(s) > 0) {
                // Normal from the centre toward the line.
                const double nx = s < 0 ? a : -a;
                const double ny = s < 0 ? b : -b;
                CalcPairForce(elements, pe_n, i, j, nx, ny);
            } else {
                p.spring_n[j] = 0;
                p.spring_t[j] = 0;
            }
        }

        // Glue bonds with an end on i pull toward the other anchor.
        for (int j = glue_start; j < bomb_start; ++j) {
            const Element& g = elements[j];
            if (!g.exists) continue;
            if (g.glue_a == i) {
                ApplyGlueForce(elements, i, g.glue_angle_a, g.glue_nx, g.glue_ny, g.r);
            } else if (g.glue_b == i) {
                ApplyGlueForce(elements, i, g.glue_angle_b, -g.glue_nx, -g.glue_ny, g.r);
            }
        }

        // Bombs push a fixed force away from the blast centre while overlapping.
        for (int j = bomb_start; j < bomb_end; ++j) {
            const Element& bomb = elements[j];
            if (!bomb.exists || !p.movable) continue;
            const double ox = bomb.x - p.x;
            const double oy = bomb.y - p.y;
            const double d = std::sqrt(ox * ox + oy * oy);
            if (d == 0) continue;  // no direction to push along
            if (p.r + bomb.r > d) {
                const double nx = ox / d;
                const double ny = oy / d;
                p.fx += -kBombPush * nx;
                p.fy += -kBombPush * ny;
            }
        }
    }

    // Gravity along -y on everything present and movable.
    for (int i = 0; i < pe_n + wa_n; ++i) {
        Element& e = elements[i];
        if (e.exists && e.movable) e.fy += -kGravity * e.m;
    }
}

}  // namespace Kornbel::testing
