// The particle pairs and particle-wall pairs a contact pass visits, as a
// Verlet list: every pair of particles whose centres are within the reach
// ri + rj plus a skin of each other, every wall whose line is within the
// reach plus the skin of a particle's centre, and every pair that still holds
// contact history.
//
// A pass that visits only listed pairs gives exactly the result of visiting
// every pair: an unlisted pair is apart, so the full visit would only reset
// its history, and its history is already +0.0. Kept from step to step, the
// list stays such a superset until a particle has moved more than half the
// skin since the build, or a particle slot was filled or freed, or a radius
// changed, or a wall was added, removed, moved, turned or thickened;
// Refresh() checks all of that before every pass and rebuilds. Between
// builds, history can only become non-zero at listed pairs, through the pass
// itself; a rebuild keeps the listed pairs that still hold history, so
// unlisted pairs keep none. History written by hand breaks that chain, and
// must be announced with Forget().
//
// With a store's wall shapes (wall_shapes.h), the particle-wall pairs are
// kept apart from the particle pairs: a wall is listed for a particle when
// the segment, not only its line, is within the reach plus kWallSkin, and
// the pairs stay listed while every particle moved at most half of
// kWallSkin since and every wall too. A rigid move shifts every point of a
// segment of half-length L by at most the shift of its centre plus L times
// the turn. Walls that move, or particles that move further than the
// particle pairs allow, then make only the list they outgrew be listed again.
#pragma once

#include <span>
#include <vector>

#include "blocks.h"
#include "contact_grid.h"
#include "kornbel.h"
#include "wall_shapes.h"

namespace Kornbel {

class VerletList {
public:
    // Distance beyond touching within which pairs are listed, in length
    // units: wide enough that a settled pile rarely moves a disc by half of
    // it, narrow enough to add few pairs.
    static constexpr double kSkin = 1.0;
    // The skin, in length units, of the particle-wall pairs of walls with
    // shapes: wide, so that a drum's turning rim and its tumbling discs have
    // them listed again only every few dozen steps.
    static constexpr double kWallSkin = 4.0;

    // Lists, for one pass only, the pairs of existing particles of
    // [0, pe_n) that may touch or hold history, no skin, and every wall of
    // [pe_n, pe_n + wa_n) present for each particle: no state kept.
    void BuildForOnePass(const Element* elements, int pe_n, int wa_n);

    // Makes the list valid for a pass over the particles of [0, pe_n) and
    // the walls of [pe_n, pe_n + wa_n) of the same element array as before,
    // rebuilding it as far as needed; `shapes`, when given, are the walls'
    // shapes, which the list keeps pointing to until the next Refresh.
    void Refresh(const Element* elements, int pe_n, int wa_n, const WallShapes* shapes = nullptr);

    // Makes the next Refresh rebuild from a scan of the whole history.
    void Forget() { valid_ = false; }
    // Whether the list holds every pair of the last pass's particles and
    // walls with contact history: true from a Refresh until Forget, as no
    // pass since has given history to an unlisted pair.
    bool HoldsAllHistory() const { return valid_; }
    int particles() const { return pe_n_; }

    // Listed partners j > i of particle i, increasing; some may be absent.
    std::span<const int> Partners(int i) const {
        const auto k = static_cast<std::size_t>(i);
        return {partners_.data() + first_[k], static_cast<std::size_t>(first_[k + 1] - first_[k])};
    }

    // Listed wall slots of particle i, increasing; all present.
    std::span<const int> Walls(int i) const {
        if (every_wall_) return all_walls_;
        const auto k = static_cast<std::size_t>(i);
        return {walls_.data() + wall_first_[k],
                static_cast<std::size_t>(wall_first_[k + 1] - wall_first_[k])};
    }

private:
    enum class HistoryPairs { kScanRowsOfPresent, kScanAllRows, kKeepListed };

    // Lists the particle pairs, and with kListWalls the particle-wall pairs.
    template <bool kListWalls>
    void Build(const Element* elements, int pe_n, double skin, HistoryPairs history);
    void ListWalls(const Element* elements, double skin, bool every_wall);
    // ListWalls for walls that are whole lines or, with kSegments, for the
    // walls of shapes_.
    template <bool kSegments>
    void ListWallsOf(const Element* elements, double skin, bool every_wall);
    bool StillValid(const Element* elements) const;
    bool WallsUnchanged(const Element* elements) const;
    bool ParticlesStayed(const Element* elements) const;
    bool WallPairsStillValid(const Element* elements) const;

    bool valid_ = false;
    int pe_n_ = 0, wa_n_ = 0;
    const WallShapes* shapes_ = nullptr;
    ContactGrid grid_;
    // Partners of particle i are partners_[first_[i], first_[i + 1]).
    std::vector<int> first_;
    std::vector<int> partners_;
    std::vector<int> old_first_, old_partners_;  // the previous build, while rebuilding
    std::vector<int> row_;                       // partners of one particle while listing
    // Walls of particle i are walls_[wall_first_[i], wall_first_[i + 1]),
    // unless every wall is listed for every particle.
    bool every_wall_ = false;
    std::vector<int> all_walls_;
    std::vector<int> wall_first_;
    std::vector<int> walls_;
    struct NearWall {
        bool tame;  // line and half-thickness small enough to measure exactly
        WallLine line;
        double r;
        double x, y, half_length;  // centre and half-length, with shapes
    };
    std::vector<NearWall> lines_;  // the walls' lines while listing
    // Per particle slot at the last build: present, and if so centre and radius.
    struct BuiltParticle {
        bool exists;
        double x, y, r;
    };
    std::vector<BuiltParticle> built_particles_;
    // The same at the last listing of the walls with shapes.
    std::vector<BuiltParticle> wall_built_particles_;
    // Every wall slot as it was at the last build: present, and if so its
    // line, half-thickness and half-length.
    struct BuiltWall {
        bool exists;
        double x, y, theta, r, half_length;
    };
    std::vector<BuiltWall> built_walls_;
};

}  // namespace Kornbel
