/*
 * Turns a running simulation into a Snapshot, checks a snapshot before use and writes one back.
 * CaptureSnapshot copies every record with its history pointers nulled and lists the contact
 * history entries whose bits are not zero. RestoreSnapshot copies the records back around the
 * store's own pointers and rewrites that history. CheckSnapshot hands the work to Checker, which
 * tests the header fields, then every record on its own, then the relations between records. It
 * stops at the first fault, so later tests can rely on earlier ones.
 */
#include "play/state/snapshot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <utility>

#include "core/blocks.h"
#include "core/kornbel.h"
#include "core/kornbel_assert.h"
#include "play/picture/picture.h"
#include "play/state/element_fields.h"
#include "play/state/exact_number.h"
#include "play/state/parameter_text.h"
#include "play/state/state_bounds.h"

namespace Kornbel {

namespace {

// Bounds of any number a record holds, in use or not: well inside what the
// time step can square and multiply without overflow. The bounds of what
// play can reach are in state_bounds.h.
constexpr double kLargestMagnitude = 1e12;
// A disc's radius, length. Its mass and moment of inertia follow from it; at
// a radius of 1 or more they keep the time step's explicit springs and
// dampers stable (mass over 80, spring constant times dt^2 over mass below 1).
constexpr double kSmallestDisc = 1;
constexpr double kLargestDisc = 10;
// Hand blasts of radius 6 that do not overlap: at most about 30 fit in the
// box.
constexpr std::size_t kMostHandBlasts = 64;

std::string Number(double v) { return ExactDecimal(v); }

// Holds references to the snapshot and the block sizes, so it lives only as long as one
// CheckSnapshot call. fault_ keeps the first fault found, and every test after it is skipped.
class Checker {
public:
    Checker(const Snapshot& s, const BlockSizes& blocks) : s_(s), b_(blocks) {}

    // The block sizes are compared first because the record count and every slot name depend on
    // them. The record count is compared before any record is indexed.
    std::string Run() {
        if (s_.blocks.pe_n != b_.pe_n || s_.blocks.wa_n != b_.wa_n ||
            s_.blocks.glue_n != b_.glue_n || s_.blocks.bomb_n != b_.bomb_n) {
            return "block sizes " + Sizes(s_.blocks) + " differ from this program's " + Sizes(b_);
        }
        if (static_cast<int>(s_.records.size()) != AllSlots(b_).size()) {
            return "holds " + std::to_string(s_.records.size()) + " records, not " +
                   std::to_string(AllSlots(b_).size());
        }
        const std::int64_t largest = kLargestCount - kCountMargin;
        if (s_.ticks < 0 || s_.ticks > largest) {
            return "frame count " + std::to_string(s_.ticks) + " is outside 0 to " +
                   std::to_string(largest);
        }
        if (s_.steps < 0 || s_.steps > largest) {
            return "step count " + std::to_string(s_.steps) + " is outside 0 to " +
                   std::to_string(largest);
        }
        if (s_.next_spawn_id < kFirstSpawnId || s_.next_spawn_id > kLargestSpawnId) {
            return "next spawn id " + std::to_string(s_.next_spawn_id) + " is outside " +
                   std::to_string(kFirstSpawnId) + " to " + std::to_string(kLargestSpawnId);
        }
        if (std::string fault = ParametersFault(s_.parameters); !fault.empty()) {
            return "parameter " + fault;
        }
        if (std::abs(s_.settings.zoom_steps) > kMaxZoomSteps) {
            return "zoom steps " + std::to_string(s_.settings.zoom_steps) + " beyond +-" +
                   std::to_string(kMaxZoomSteps);
        }
        // Records are checked one by one before the cross-record tests. Spacing, Clusters and Glue
        // index records by neighbour numbers, which Record has already confined to the particle
        // block.
        for (int k = 0; k < AllSlots(b_).end && fault_.empty(); ++k) Record(k);
        if (fault_.empty()) Spacing();
        if (fault_.empty()) Clusters();
        if (fault_.empty()) Glue();
        if (fault_.empty()) History();
        if (fault_.empty()) HandBlastList();
        return fault_;
    }

private:
    static std::string Sizes(const BlockSizes& b) {
        return std::to_string(b.pe_n) + ", " + std::to_string(b.wa_n) + ", " +
               std::to_string(b.glue_n) + ", " + std::to_string(b.bomb_n);
    }

    // Only the first fault is kept. Returning false lets callers write if (!InRange(...)) return.
    bool Fail(int k, const std::string& what) {
        if (fault_.empty()) fault_ = SlotName(b_, k) + ": " + what;
        return false;
    }

    // Both ends are allowed; a NaN fails because both comparisons are false.
    bool InRange(int k, const char* name, double v, double low, double high) {
        if (v >= low && v <= high) return true;
        return Fail(k, std::string(name) + " = " + Number(v) + " is outside " + Number(low) +
                           " to " + Number(high));
    }

    // Every real field is tested against plus or minus 1e12, whether or not the slot is in use.
    // The bond list is then bounded and each neighbour confined to particle slots before anything
    // reads through it. Wall slots are always tested; other slots only when in use, by their own
    // block's tests.
    void Record(int k) {
        const Element& e = s_.records[static_cast<std::size_t>(k)];
        const double m = kLargestMagnitude;
        // Every number, in use or not: a free slot's values return when it is
        // filled again (a bond's length is read before it is measured).
        for (const auto& [name, field] : kRealFields) {
            const double v = e.*field;
            if (!std::isfinite(v)) {
                Fail(k, std::string(name) + " is not a finite number");
                return;
            }
            if (!InRange(k, name, v, -m, m)) return;
        }
        // A list this long could not belong to any allowed cluster, since cluster_size stops at
        // kBurstClusterSize - 1.
        if (e.neighbors.size() >= static_cast<std::size_t>(kBurstClusterSize)) {
            Fail(k, "more bonds than a cluster can hold");
            return;
        }
        for (int n : e.neighbors) {
            if (n < 0 || n >= b_.pe_n) {
                Fail(k, "bonded to " + std::to_string(n) + ", not a particle slot (0 to " +
                            std::to_string(b_.pe_n - 1) + ")");
                return;
            }
        }
        if (WallBlock(b_).Contains(k)) {
            Wall(k, e);
            return;
        }
        if (!e.exists) return;
        if (ParticleBlock(b_).Contains(k)) {
            Particle(k, e);
        } else if (GlueBlock(b_).Contains(k)) {
            InRange(k, "r", e.r, 0, kLongestBond);
        } else if (BombBlock(b_).Contains(k)) {
            // Where a disc burst, as wide as its blast.
            if (!InRange(k, "r", e.r, kBlastRadiusFactor * kSmallestDisc,
                         kBlastRadiusFactor * kLargestDisc)) {
                return;
            }
            if (!Inside(k, e)) return;
            InRange(k, "life", e.life, 0, kBombLife);
        }
    }

    // The box's walls, each where the starting scene puts it, and no other.
    void Wall(int k, const Element& e) {
        // w counts from the wall block's start; slots from kBoxWallCount on may only be empty.
        const int w = k - WallBlock(b_).begin;
        if (w >= kBoxWallCount) {
            if (e.exists) Fail(k, "the box has no wall beyond its four");
            return;
        }
        Element box;
        const WallPose& pose = kBoxWalls[w];
        // A reference wall built the way InitElement builds one at this pose, which the record
        // must match field by field.
        InitElement(&box, 0, 0, false, kWallHalfThickness, pose.x, pose.y, pose.theta, 0, 0, 0);
        // Compares bit patterns, not values, so -0.0 differs from +0.0 and only the exact wall the
        // starting scene makes passes.
        const auto same = [](double a, double b) {
            return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
        };
        // A missing or movable wall fails at once, and short-circuiting skips the comparisons.
        bool moved = !e.exists || e.movable;
        for (auto field :
             {&Element::r, &Element::x, &Element::y, &Element::theta, &Element::vx, &Element::vy,
              &Element::omega, &Element::dx, &Element::dy, &Element::dtheta}) {
            moved = moved || !same(e.*field, box.*field);
        }
        if (moved) Fail(k, "not the box's wall where the box has it");
    }

    // A centre on the box's side of every wall line: the walls stop every
    // disc there, so play leaves none beyond (older versions let some out).
    bool Inside(int k, const Element& e) {
        if (InsideBoxLines(e.x, e.y)) return true;
        Fail(k, "centre " + Number(e.x) + ", " + Number(e.y) + " lies outside the box");
        return false;
    }

    // Within the speeds, spins and last steps that the walls can stop.
    void Motion(int k, const Element& e) {
        // Written as !(x <= limit) so that a NaN fails as well.
        const double speed = std::hypot(e.vx, e.vy);
        if (!(speed <= kLargestSpeed)) {
            Fail(k, "speed " + Number(speed) + " beyond " + Number(kLargestSpeed));
            return;
        }
        // The spin limit is the speed limit over the radius, so the rim moves no faster than
        // kLargestSpeed. For example, a disc of radius 2 may spin at half of kLargestSpeed.
        // Particle has already checked that r is at least 1.
        const double spin = kLargestSpeed / e.r;
        if (!InRange(k, "omega", e.omega, -spin, spin)) return;
        const double shift = std::hypot(e.dx, e.dy);
        if (!(shift <= kLargestShift)) {
            Fail(k, "last step's shift " + Number(shift) + " beyond " + Number(kLargestShift));
            return;
        }
        // The largest turn in one time step at that spin.
        const double turn = spin * kTimeStep;
        if (!InRange(k, "dtheta", e.dtheta, -turn, turn)) return;
    }

    // No disc pressed into others more closely than play presses discs.
    void Spacing() {
        // Tests every pair of live particles, pe_n squared distances in all. A disc fails once
        // more than kMostCloseDiscs others have centres nearer than kClosestCentres. The count
        // rises only for close discs, because && skips the increment otherwise.
        for (int i = 0; i < b_.pe_n; ++i) {
            const Element& p = s_.records[static_cast<std::size_t>(i)];
            if (!p.exists) continue;
            int close = 0;
            for (int j = 0; j < b_.pe_n; ++j) {
                const Element& q = s_.records[static_cast<std::size_t>(j)];
                if (j == i || !q.exists) continue;
                if (std::hypot(q.x - p.x, q.y - p.y) < kClosestCentres &&
                    ++close > kMostCloseDiscs) {
                    Fail(i, "lies on " + std::to_string(close) +
                                " other discs, closer than contacts press discs");
                    return;
                }
            }
        }
    }

    // The radius is checked first because InitElement derives the expected mass and inertia from
    // it, and the record must match those bit for bit. Motion returns nothing, so fault_ is read
    // after it.
    void Particle(int k, const Element& e) {
        if (!InRange(k, "r", e.r, kSmallestDisc, kLargestDisc)) return;
        Element disc;
        InitElement(&disc, 0, 0, true, e.r, 0, 0, 0, 0, 0, 0);
        if (std::bit_cast<std::uint64_t>(e.m) != std::bit_cast<std::uint64_t>(disc.m)) {
            Fail(k, "m = " + Number(e.m) + " is not the mass of a disc of radius " + Number(e.r) +
                        " (" + Number(disc.m) + ")");
            return;
        }
        if (std::bit_cast<std::uint64_t>(e.inertia) != std::bit_cast<std::uint64_t>(disc.inertia)) {
            Fail(k, "inertia = " + Number(e.inertia) + " is not that of a disc of radius " +
                        Number(e.r) + " (" + Number(disc.inertia) + ")");
            return;
        }
        if (!Inside(k, e)) return;
        if (!InRange(k, "theta", e.theta, 0, kTwoPi)) return;
        Motion(k, e);
        if (!fault_.empty()) return;
        if (!InRange(k, "type", e.type, 0, FrameSchedule::kKinds - 1)) return;
        if (!InRange(k, "cluster_size", e.cluster_size, 1, kBurstClusterSize - 1)) return;
        if (e.cluster_id >= s_.next_spawn_id) {
            Fail(k, "cluster_id " + std::to_string(e.cluster_id) +
                        " is not below the next spawn id " + std::to_string(s_.next_spawn_id));
            return;
        }
        // Each bond must go to another live particle, appear once in this list and appear in the
        // partner's list too. This makes bonds symmetric before Clusters and Glue walk them. p may
        // be read before these tests because Record kept n within the particle block.
        for (int n : e.neighbors) {
            const Element& p = s_.records[static_cast<std::size_t>(n)];
            if (n == k) {
                Fail(k, "bonded to itself");
                return;
            }
            if (!p.exists) {
                Fail(k, "bonded to " + SlotName(b_, n) + ", which is not in use");
                return;
            }
            if (std::count(e.neighbors.begin(), e.neighbors.end(), n) != 1) {
                Fail(k, "bonded twice to " + SlotName(b_, n));
                return;
            }
            if (std::find(p.neighbors.begin(), p.neighbors.end(), k) == p.neighbors.end()) {
                Fail(k, "bonded to " + SlotName(b_, n) + ", which is not bonded back");
                return;
            }
        }
    }

    // Each bonded group shares one id and its size; groups have distinct ids.
    void Clusters() {
        // Walks the bonds breadth-first from each live particle not yet seen, with group growing
        // as its own queue. For example, if particles 0, 1 and 2 are bonded in a chain, the walk
        // from 0 collects all three. Each of them must then have cluster_size 3 and particle 0's
        // cluster_id. An unbonded disc is a group of one and needs cluster_size 1. The ids set
        // makes every group's id differ from every other group's.
        std::vector<bool> seen(static_cast<std::size_t>(b_.pe_n), false);
        std::set<int> ids;
        for (int i = 0; i < b_.pe_n; ++i) {
            const Element& e = s_.records[static_cast<std::size_t>(i)];
            if (!e.exists || seen[static_cast<std::size_t>(i)]) continue;
            std::vector<int> group{i};
            seen[static_cast<std::size_t>(i)] = true;
            for (std::size_t g = 0; g < group.size(); ++g) {
                for (int n : s_.records[static_cast<std::size_t>(group[g])].neighbors) {
                    if (seen[static_cast<std::size_t>(n)]) continue;
                    seen[static_cast<std::size_t>(n)] = true;
                    group.push_back(n);
                }
            }
            if (static_cast<int>(group.size()) >= kBurstClusterSize) {
                Fail(i, "in a bonded group of " + std::to_string(group.size()) +
                            " particles, more than a cluster can hold");
                return;
            }
            for (int n : group) {
                const Element& p = s_.records[static_cast<std::size_t>(n)];
                if (p.cluster_size != static_cast<int>(group.size())) {
                    Fail(n, "cluster_size " + std::to_string(p.cluster_size) +
                                " but its bonded group holds " + std::to_string(group.size()));
                    return;
                }
                if (p.cluster_id != e.cluster_id) {
                    Fail(n, "cluster_id differs from that of " + SlotName(b_, i) +
                                ", to which it is bonded");
                    return;
                }
            }
            if (!ids.insert(e.cluster_id).second) {
                Fail(i,
                     "cluster_id " + std::to_string(e.cluster_id) + " is also another cluster's");
                return;
            }
        }
    }

    // One glue record for each bond, naming both ends in order.
    void Glue() {
        // The first loop checks each live glue record: a below b, both live particles, a listing
        // b, and no bond named twice. The second loop checks that every bond, seen from its lower
        // slot, has a record. Together they match records and bonds one to one.
        std::set<std::pair<int, int>> bonds;
        const BlockRange glue_block = GlueBlock(b_);
        for (int g = glue_block.begin; g < glue_block.end; ++g) {
            const Element& glue = s_.records[static_cast<std::size_t>(g)];
            if (!glue.exists) continue;
            const int a = glue.glue_a, b = glue.glue_b;
            // Passing all three tests means 0 <= a < b < pe_n.
            if (a < 0 || b >= b_.pe_n || a >= b) {
                Fail(g, "glue_a " + std::to_string(a) + " and glue_b " + std::to_string(b) +
                            " are not two particle slots in increasing order");
                return;
            }
            const Element& pa = s_.records[static_cast<std::size_t>(a)];
            if (!pa.exists || !s_.records[static_cast<std::size_t>(b)].exists ||
                std::find(pa.neighbors.begin(), pa.neighbors.end(), b) == pa.neighbors.end()) {
                Fail(g, "joins " + SlotName(b_, a) + " and " + SlotName(b_, b) +
                            ", which are not bonded");
                return;
            }
            if (!bonds.insert({a, b}).second) {
                Fail(g, "a second glue record for one bond");
                return;
            }
        }
        for (int i = 0; i < b_.pe_n; ++i) {
            const Element& e = s_.records[static_cast<std::size_t>(i)];
            if (!e.exists) continue;
            for (int n : e.neighbors) {
                if (i < n && bonds.count({i, n}) == 0) {
                    Fail(i, "its bond with " + SlotName(b_, n) + " has no glue record");
                    return;
                }
            }
        }
    }

    // Each entry must name two slots among the particles and walls, hold finite values no larger
    // in size than kLargestHistory, and not repeat a pair. These faults name the entry's index
    // rather than a slot, so fault_ is set directly.
    void History() {
        const int slots = ParticlesAndWalls(b_).size();
        std::set<std::pair<int, int>> entries;
        for (std::size_t k = 0; k < s_.history.size(); ++k) {
            const HistoryEntry& h = s_.history[k];
            const std::string name = "history[" + std::to_string(k) + "]: ";
            if (h.i < 0 || h.i >= slots || h.j < 0 || h.j >= slots) {
                fault_ = name + "slots " + std::to_string(h.i) + ", " + std::to_string(h.j) +
                         " are not particle or wall slots (0 to " + std::to_string(slots - 1) + ")";
                return;
            }
            for (double v : {h.normal, h.tangential}) {
                if (!std::isfinite(v) || std::abs(v) > kLargestHistory) {
                    fault_ = name + "value " + Number(v) + " is outside " +
                             Number(-kLargestHistory) + " to " + Number(kLargestHistory);
                    return;
                }
            }
            if (!entries.insert({h.i, h.j}).second) {
                fault_ = name + "entry " + std::to_string(h.i) + ", " + std::to_string(h.j) +
                         " given twice";
                return;
            }
        }
    }

    // Where SetOff puts them: inside the box, none overlapping another.
    void HandBlastList() {
        // Bounding the count first also bounds the pairwise overlap loop below. Each blast then
        // needs a centre inside the box, an age from 0 to kLife - 1, and at least twice kRadius
        // between its centre and every earlier blast's; centres exactly that far apart pass.
        if (s_.hand_blasts.size() > kMostHandBlasts) {
            fault_ = std::to_string(s_.hand_blasts.size()) +
                     " hand blasts, more than fit in the box without overlapping";
            return;
        }
        for (std::size_t k = 0; k < s_.hand_blasts.size(); ++k) {
            const HandBlast& b = s_.hand_blasts[k];
            const std::string name = "hand_blasts[" + std::to_string(k) + "]: ";
            if (!InsideBox(b.centre)) {
                fault_ = name + "centre " + Number(b.centre.x) + ", " + Number(b.centre.y) +
                         " lies outside the box";
                return;
            }
            if (b.age < 0 || b.age >= HandBlasts::kLife) {
                fault_ = name + "age " + std::to_string(b.age) + " is outside 0 to " +
                         std::to_string(HandBlasts::kLife - 1);
                return;
            }
            for (std::size_t o = 0; o < k; ++o) {
                const WorldPoint c = s_.hand_blasts[o].centre;
                if (std::hypot(b.centre.x - c.x, b.centre.y - c.y) < 2 * HandBlasts::kRadius) {
                    fault_ = name + "overlaps hand_blasts[" + std::to_string(o) + "]";
                    return;
                }
            }
        }
    }

    const Snapshot& s_;
    const BlockSizes& b_;
    std::string fault_;
};

}  // namespace

// Example: if the particle block spans 0 to 99 and the walls begin at 100, k = 102 passes both
// begins and gives walls[2].
std::string SlotName(const BlockSizes& b, int k) {
    // The last block that starts at or before k; an empty block gives way to
    // the one after it.
    const std::pair<const char*, BlockRange> blocks[] = {
        {"particles", ParticleBlock(b)},
        {"walls", WallBlock(b)},
        {"glue", GlueBlock(b)},
        {"bombs", BombBlock(b)},
    };
    auto [name, block] = blocks[0];
    for (const auto& [later_name, later] : blocks) {
        if (k >= later.begin) {
            name = later_name;
            block = later;
        }
    }
    return std::string(name) + "[" + std::to_string(k - block.begin) + "]";
}

Snapshot CaptureSnapshot(const ElementStore& store, const FrameSchedule& schedule,
                         const PlaySettings& settings, const HandBlasts& hand_blasts) {
    // A snapshot holds every wall as a whole line at rest: a store whose
    // walls have shapes or move has none yet.
    KORNBEL_ASSERT(!store.wall_shapes().shaped());
    Snapshot s;
    s.blocks = store.blocks();
    // Every record of the four blocks is copied in slot order.
    s.records.assign(store.elements(), store.elements() + store.size());
    // The copied pointers would point into the store's history arrays. They are nulled so the
    // snapshot holds none, and the history is listed separately below.
    for (Element& e : s.records) e.spring_n = e.spring_t = nullptr;
    // Scans the full rows of particle and wall slots row by row, keeping an entry when either
    // value's bits are not all zero. -0.0 has its sign bit set, so it is kept; the list plus +0.0
    // everywhere else gives back the arrays bit for bit.
    const int slots = ParticlesAndWalls(s.blocks).size();
    for (int i = 0; i < slots; ++i) {
        const Element& e = store.elements()[i];
        for (int j = 0; j < slots; ++j) {
            const double n = e.spring_n[j], t = e.spring_t[j];
            if (std::bit_cast<std::uint64_t>(n) != 0 || std::bit_cast<std::uint64_t>(t) != 0) {
                s.history.push_back({i, j, n, t});
            }
        }
    }
    s.ticks = schedule.tickCount();
    s.steps = schedule.step();
    s.next_spawn_id = NextSpawnId();
    s.hand_blasts = hand_blasts.live();
    s.parameters = schedule.parameters();
    s.settings = settings;
    return s;
}

// A fresh Checker for each call, since a Checker keeps its first fault in fault_.
std::string CheckSnapshot(const Snapshot& snapshot, const BlockSizes& blocks) {
    return Checker(snapshot, blocks).Run();
}

// The asserts check only sizes; everything else, such as history slots lying in range, rests on
// CheckSnapshot having passed.
void RestoreSnapshot(const Snapshot& snapshot, ElementStore& store, FrameSchedule& schedule) {
    KORNBEL_ASSERT(snapshot.blocks.pe_n == store.pe_n() && snapshot.blocks.wa_n == store.wa_n() &&
                   snapshot.blocks.glue_n == store.glue_n() &&
                   snapshot.blocks.bomb_n == store.bomb_n());
    KORNBEL_ASSERT(snapshot.records.size() == static_cast<std::size_t>(store.size()));
    // Its walls are whole lines at rest.
    store.ClearWallShapes();
    Element* elements = store.elements();
    // Each record is copied whole, but the store's own history pointers are saved and put back,
    // because the snapshot's are null.
    for (int k = 0; k < store.size(); ++k) {
        Element& e = elements[k];
        double* const spring_n = e.spring_n;
        double* const spring_t = e.spring_t;
        e = snapshot.records[static_cast<std::size_t>(k)];
        e.spring_n = spring_n;
        e.spring_t = spring_t;
    }
    // History is cleared before the listed entries are written, so any entry not listed keeps what
    // ClearHistory leaves.
    store.ClearHistory();
    for (const HistoryEntry& h : snapshot.history) {
        elements[h.i].spring_n[h.j] = h.normal;
        elements[h.i].spring_t[h.j] = h.tangential;
    }
    // Marks the history as written directly; the store's next step then rebuilds its pair list
    // from the whole history.
    store.NoteHistoryWritten();
    // Counts, parameters and the spawn counter are restored here. The hand blasts and play
    // settings in the snapshot are left for the caller.
    schedule.Resume(snapshot.ticks, snapshot.steps);
    schedule.SetParameters(snapshot.parameters);
    SetNextSpawnId(snapshot.next_spawn_id);
}

}  // namespace Kornbel
