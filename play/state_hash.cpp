/*
 * Hashes each slot of an element store with StateHash. It adds the exists flag, then for slots in
 * use a fixed list of doubles, the integer fields, the neighbour list and, for particle and wall
 * slots, both rows of spring history. Reordering or changing these lists changes every hash.
 */
#include "state_hash.h"

namespace Kornbel {

std::uint64_t HashStore(const ElementStore& store) {
    StateHash h;
    // Spring rows span the particle and wall slots, so both the rows and their length come from
    // this count.
    const int slots = store.pe_n() + store.wa_n();
    for (int i = 0; i < store.size(); ++i) {
        const Element& e = store.elements()[i];
        h.Add(e.exists);
        if (!e.exists) continue;
        for (double v : {e.r,       e.m,      e.inertia,      e.x,
                         e.y,       e.theta,  e.vx,           e.vy,
                         e.omega,   e.ax,     e.ay,           e.alpha,
                         e.dx,      e.dy,     e.dtheta,       e.fx,
                         e.fy,      e.torque, e.glue_angle_a, e.glue_angle_b,
                         e.glue_nx, e.glue_ny}) {
            h.Add(v);
        }
        for (int v : {e.type, e.cluster_size, e.glue_a, e.glue_b, e.life}) h.Add(v);
        for (int n : e.neighbors) h.Add(n);
        if (i < slots) {
            h.Add(e.spring_n, sizeof(double) * static_cast<std::size_t>(slots));
            h.Add(e.spring_t, sizeof(double) * static_cast<std::size_t>(slots));
        }
    }
    return h.value();
}

}  // namespace Kornbel
