/*
 * Checks an element store between time steps and reports the first broken rule with its slot.
 * CheckInvariants runs the particle, glue and bomb checks in that order and stops at the first
 * non-empty message. The particle check covers particle and wall slots for finite values, then
 * checks particles alone for angle range, cluster size, mutual unique bonds, and agreement between
 * each bonded group and its id and size. The glue check matches glue slots and bonds one to one,
 * in both directions. AllParticlesInBox is a separate test of particle centres against the box
 * lines.
 */
#include "invariants.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "core/constants.h"

namespace Kornbel::testing {

namespace {

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::string Fail(const std::string& what, int index) {
    std::ostringstream out;
    out << what << " (slot " << index << ")";
    return out.str();
}

// Particles reachable from `start` through neighbor lists.
std::vector<int> Component(const Element* e, int start) {
    // `seen` is both the visited list and the queue: k moves forward while neighbours are
    // appended, so the loop ends once no new slot turns up; from 4 bonded to 7 bonded to 9 it
    // grows {4}, {4,7}, {4,7,9}.
    std::vector<int> seen{start};
    for (std::size_t k = 0; k < seen.size(); ++k) {
        for (int n : e[seen[k]].neighbors) {
            if (std::find(seen.begin(), seen.end(), n) == seen.end()) seen.push_back(n);
        }
    }
    return seen;
}

std::string CheckParticles(const ElementStore& store) {
    const Element* e = store.elements();
    const int pe_n = store.pe_n();
    const int slots = store.pe_n() + store.wa_n();
    std::set<int> ids_seen;
    // Marks particles already covered by an earlier cluster, so each bonded group is walked and
    // its id recorded once.
    std::vector<bool> labelled(static_cast<std::size_t>(pe_n), false);
    for (int i = 0; i < slots; ++i) {
        const Element& p = e[i];
        if (!p.exists) continue;
        if (!AllFinite({p.r, p.m, p.inertia, p.x, p.y, p.theta, p.vx, p.vy, p.omega, p.ax, p.ay,
                        p.alpha, p.dx, p.dy, p.dtheta, p.fx, p.fy, p.torque})) {
            return Fail("non-finite field", i);
        }
        // A particle's history is used only at partners of higher index.
        for (int k = i + 1; k < slots; ++k) {
            if (!std::isfinite(p.spring_n[k]) || !std::isfinite(p.spring_t[k])) {
                return Fail("non-finite contact history", i);
            }
        }
        // Slots from pe_n upward are walls; they get only the finiteness checks above.
        if (i >= pe_n) continue;
        if (p.theta < 0 || p.theta > kTwoPi) return Fail("angle outside [0, 2pi]", i);
        if (p.cluster_size < 1 || p.cluster_size > 3) return Fail("cluster size out of range", i);
        for (int n : p.neighbors) {
            if (n < 0 || n >= pe_n) return Fail("neighbor outside the particle block", i);
            if (!e[n].exists) return Fail("neighbor is a removed particle", i);
            if (n == i) return Fail("particle bonded to itself", i);
            if (std::count(p.neighbors.begin(), p.neighbors.end(), n) != 1) {
                return Fail("duplicate neighbor", i);
            }
            const auto& back = e[n].neighbors;
            if (std::find(back.begin(), back.end(), i) == back.end()) {
                return Fail("one-sided bond", i);
            }
        }
        // Later members of a labelled cluster skip the walk, since their id and size were already
        // compared with the first member's.
        if (labelled[static_cast<std::size_t>(i)]) continue;
        const std::vector<int> cluster = Component(e, i);
        if (static_cast<int>(cluster.size()) != p.cluster_size) {
            return Fail("cluster size differs from the bonded group", i);
        }
        for (int n : cluster) {
            if (e[n].cluster_id != p.cluster_id || e[n].cluster_size != p.cluster_size) {
                return Fail("cluster members disagree on id or size", n);
            }
            labelled[static_cast<std::size_t>(n)] = true;
        }
        // Runs once per cluster, at its lowest slot, so a repeated id here means two separate
        // groups share it.
        if (!ids_seen.insert(p.cluster_id).second) return Fail("two clusters share an id", i);
    }
    return {};
}

std::string CheckGlue(const ElementStore& store) {
    const Element* e = store.elements();
    std::set<std::pair<int, int>> bonds;
    for (int g = store.glue_start(); g < store.bomb_start(); ++g) {
        const Element& glue = e[g];
        if (!glue.exists) continue;
        const int a = glue.glue_a;
        const int b = glue.glue_b;
        // The lower index comes first, so a < b together with a >= 0 and b < pe_n keeps both ends
        // inside the particle block.
        if (a < 0 || b >= store.pe_n() || a >= b) return Fail("glue names bad particles", g);
        if (!e[a].exists || !e[b].exists) return Fail("glue names a removed particle", g);
        const auto& na = e[a].neighbors;
        if (std::find(na.begin(), na.end(), b) == na.end()) return Fail("glue without bond", g);
        // The set catches two glue slots for one pair and is reused below for the reverse
        // direction.
        if (!bonds.insert({a, b}).second) return Fail("two glue elements for one bond", g);
        if (!AllFinite(
                {glue.r, glue.glue_angle_a, glue.glue_angle_b, glue.glue_nx, glue.glue_ny})) {
            return Fail("non-finite glue geometry", g);
        }
    }
    // Every bond between live particles has its glue element.
    for (int i = 0; i < store.pe_n(); ++i) {
        if (!e[i].exists) continue;
        for (int n : e[i].neighbors) {
            // Only i < n is looked up, matching the ordered pairs stored above, so each bond is
            // checked once.
            if (i < n && bonds.count({i, n}) == 0) return Fail("bond without glue element", i);
        }
    }
    return {};
}

std::string CheckBombs(const ElementStore& store) {
    const Element* e = store.elements();
    for (int k = store.bomb_start(); k < store.size(); ++k) {
        if (!e[k].exists) continue;
        // Removed bomb slots are skipped; live ones are checked only for life bounds and finite
        // position and radius.
        if (e[k].life < 0 || e[k].life > 100) return Fail("bomb life out of range", k);
        if (!AllFinite({e[k].x, e[k].y, e[k].r})) return Fail("non-finite bomb", k);
    }
    return {};
}

}  // namespace

std::string CheckInvariants(const ElementStore& store) {
    std::string fault = CheckParticles(store);
    if (fault.empty()) fault = CheckGlue(store);
    if (fault.empty()) fault = CheckBombs(store);
    return fault;
}

bool AllParticlesInBox(const ElementStore& store) {
    const Element* e = store.elements();
    for (int i = 0; i < store.pe_n(); ++i) {
        // Removed particles are ignored, and wall slots are not checked.
        if (e[i].exists && !InsideBoxLines(e[i].x, e[i].y)) return false;
    }
    return true;
}

}  // namespace Kornbel::testing
