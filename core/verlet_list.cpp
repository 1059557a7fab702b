#include "verlet_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "constants.h"

namespace Kornbel {

namespace {

// Both entries' bits are tested, so -0.0 counts as history as it must.
bool HasHistory(const Element& p, int j) {
    const auto k = static_cast<std::size_t>(j);
    return (std::bit_cast<std::uint64_t>(p.spring_n[k]) |
            std::bit_cast<std::uint64_t>(p.spring_t[k])) != 0;
}

// True when any of the eight entries of either row is not +0.0.
bool AnyHistoryIn8(const double* sn, const double* st) {
#if defined(__SSE2__)
    __m128i any = _mm_setzero_si128();
    for (int k = 0; k < 8; k += 2) {
        any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(sn + k)));
        any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(st + k)));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF;
#else
    std::uint64_t any = 0;
    for (int k = 0; k < 8; ++k) {
        any |= std::bit_cast<std::uint64_t>(sn[k]) | std::bit_cast<std::uint64_t>(st[k]);
    }
    return any != 0;
#endif
}

// Appends every j in [begin, end) whose history entries in p's rows are not
// both +0.0.
void AppendWithHistory(const Element& p, int begin, int end, std::vector<int>& out) {
    int j = begin;
    for (; j + 8 <= end; j += 8) {
        if (!AnyHistoryIn8(p.spring_n + j, p.spring_t + j)) continue;
        for (int k = j; k < j + 8; ++k) {
            if (HasHistory(p, k)) out.push_back(k);
        }
    }
    for (; j < end; ++j) {
        if (HasHistory(p, j)) out.push_back(j);
    }
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool Tame(double v) { return std::fabs(v) <= kTameMagnitude; }

// False only when the line a x + b y + c = 0 is certainly further than the
// reach plus the skin from p's centre, its distance computed as the contact
// pass computes it.
bool MayReach(const Element& p, const WallLine& line, double wall_r, double skin) {
    if (!Tame(p.x) || !Tame(p.y) || !Tame(p.r)) return true;
    const double dist = line.DistanceOf(p.x, p.y);
    return !(std::fabs(dist) > (p.r + wall_r + skin) * (1 + kNearMargin));
}

// The same for the segment of a wall with shapes, for a particle whose
// centre and radius are tame: false only when the centre lies beyond one of
// its ends by that much along it (the cheaper test, which settles most walls
// of a ring of segments), or its line is that far.
bool MayReachSegment(const Element& p, const WallLine& line, double wall_r, double x, double y,
                     double half_length, double skin) {
    if (half_length != kWholeLine) {
        const double along = (p.x - x) * -line.b + (p.y - y) * line.a;
        if (std::fabs(along) > (half_length + p.r + wall_r + skin) * (1 + kNearMargin)) {
            return false;
        }
    }
    const double dist = line.DistanceOf(p.x, p.y);
    return !(std::fabs(dist) > (p.r + wall_r + skin) * (1 + kNearMargin));
}

}  // namespace

void VerletList::BuildForOnePass(const Element* elements, int pe_n, int wa_n) {
    wa_n_ = wa_n;
    shapes_ = nullptr;
    Build<true>(elements, pe_n, 0, HistoryPairs::kScanRowsOfPresent);
    valid_ = false;
}

void VerletList::Refresh(const Element* elements, int pe_n, int wa_n, const WallShapes* shapes) {
    if (!valid_ || pe_n != pe_n_ || wa_n != wa_n_ || shapes != shapes_) {
        wa_n_ = wa_n;
        shapes_ = shapes;
        Build<true>(elements, pe_n, kSkin, HistoryPairs::kScanAllRows);
    } else if (shapes == nullptr) {
        if (!StillValid(elements)) Build<true>(elements, pe_n, kSkin, HistoryPairs::kKeepListed);
    } else {
        // The particle pairs and the particle-wall pairs keep budgets of their
        // own: either is listed again without the other.
        if (!ParticlesStayed(elements)) {
            Build<false>(elements, pe_n, kSkin, HistoryPairs::kKeepListed);
        }
        if (!WallPairsStillValid(elements)) ListWalls(elements, kSkin, false);
    }
    valid_ = true;
}

bool VerletList::WallPairsStillValid(const Element* elements) const {
    constexpr double kHalf = kWallSkin / 2;
    for (int w = 0; w < wa_n_; ++w) {
        const BuiltWall& built = built_walls_[static_cast<std::size_t>(w)];
        const Element& wall = elements[pe_n_ + w];
        if (wall.exists != built.exists) return false;
        if (!wall.exists) continue;
        if (!SameBits(wall.r, built.r) || !SameBits(shapes_->half_length(w), built.half_length)) {
            return false;
        }
        if (SameBits(wall.x, built.x) && SameBits(wall.y, built.y) &&
            SameBits(wall.theta, built.theta)) {
            continue;
        }
        // How far any point of the wall went: its centre's shift, plus the
        // turn times the half-length (a whole line that turns went too far).
        const double dx = wall.x - built.x;
        const double dy = wall.y - built.y;
        const double turn = std::fabs(wall.theta - built.theta);
        const double moved =
            std::sqrt(dx * dx + dy * dy) + (turn == 0 ? 0 : turn * built.half_length);
        // Written so that a non-finite move counts as too far.
        if (!(moved * (1 + kNearMargin) <= kHalf)) return false;
    }
    for (int i = 0; i < pe_n_; ++i) {
        const Element& p = elements[i];
        const BuiltParticle& built = wall_built_particles_[static_cast<std::size_t>(i)];
        if (p.exists != built.exists) return false;
        if (!p.exists) continue;
        if (!SameBits(p.r, built.r)) return false;
        const double dx = p.x - built.x;
        const double dy = p.y - built.y;
        if (!(dx * dx + dy * dy <= kHalf * kHalf)) return false;
    }
    return true;
}

bool VerletList::StillValid(const Element* elements) const {
    return WallsUnchanged(elements) && ParticlesStayed(elements);
}

bool VerletList::WallsUnchanged(const Element* elements) const {
    for (int w = 0; w < wa_n_; ++w) {
        const BuiltWall& built = built_walls_[static_cast<std::size_t>(w)];
        const Element& wall = elements[pe_n_ + w];
        if (wall.exists != built.exists) return false;
        if (wall.exists && !(SameBits(wall.x, built.x) && SameBits(wall.y, built.y) &&
                             SameBits(wall.theta, built.theta) && SameBits(wall.r, built.r))) {
            return false;
        }
    }
    return true;
}

bool VerletList::ParticlesStayed(const Element* elements) const {
    // Two particles that each moved at most half the skin came at most the
    // skin closer: a pair that was not near enough to list still cannot touch.
    // A centre that moved at most half the skin came at most that much closer
    // to a wall line, its coefficients a and b being a unit vector.
    constexpr double kMaxMove2 = (kSkin / 2) * (kSkin / 2);
    for (int i = 0; i < pe_n_; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Element& p = elements[i];
        const BuiltParticle& built = built_particles_[k];
        if (p.exists != built.exists) return false;
        if (!p.exists) continue;
        if (!SameBits(p.r, built.r)) return false;
        const double dx = p.x - built.x;
        const double dy = p.y - built.y;
        // Written so that a non-finite move counts as too far.
        if (!(dx * dx + dy * dy <= kMaxMove2)) return false;
    }
    return true;
}

template <bool kListWalls>
void VerletList::Build(const Element* elements, int pe_n, double skin, HistoryPairs history) {
    if (history == HistoryPairs::kKeepListed) {
        old_first_.swap(first_);
        old_partners_.swap(partners_);
    }
    pe_n_ = pe_n;
    grid_.Build(elements, pe_n, skin);
    first_.clear();
    partners_.clear();
    first_.push_back(0);
    for (int i = 0; i < pe_n; ++i) {
        const Element& p = elements[i];
        row_.clear();
        if (p.exists) grid_.AppendNear(i, p, row_);
        switch (history) {
            case HistoryPairs::kScanRowsOfPresent:
                // Partners past the last particle present cannot be examined.
                if (p.exists) AppendWithHistory(p, i + 1, grid_.end(), row_);
                break;
            case HistoryPairs::kScanAllRows:
                // Absent particles too: a slot filled later meets its history.
                AppendWithHistory(p, i + 1, pe_n, row_);
                break;
            case HistoryPairs::kKeepListed: {
                const auto k = static_cast<std::size_t>(i);
                for (int m = old_first_[k]; m < old_first_[k + 1]; ++m) {
                    const int j = old_partners_[static_cast<std::size_t>(m)];
                    if (HasHistory(p, j)) row_.push_back(j);
                }
                break;
            }
        }
        std::sort(row_.begin(), row_.end());
        partners_.insert(partners_.end(), row_.begin(), std::unique(row_.begin(), row_.end()));
        first_.push_back(static_cast<int>(partners_.size()));
    }

    if constexpr (kListWalls)
        ListWalls(elements, skin, history == HistoryPairs::kScanRowsOfPresent);

    const auto slots = static_cast<std::size_t>(pe_n);
    built_particles_.resize(slots);
    for (std::size_t k = 0; k < slots; ++k) {
        const Element& p = elements[k];
        built_particles_[k] = {p.exists, p.x, p.y, p.r};
    }
}

void VerletList::ListWalls(const Element* elements, double skin, bool every_wall) {
    if (shapes_) {
        ListWallsOf<true>(elements, kWallSkin, every_wall);
    } else {
        ListWallsOf<false>(elements, skin, every_wall);
    }
}

template <bool kSegments>
void VerletList::ListWallsOf(const Element* elements, double skin, bool every_wall) {
    built_walls_.resize(static_cast<std::size_t>(wa_n_));
    for (int w = 0; w < wa_n_; ++w) {
        const Element& wall = elements[pe_n_ + w];
        const double half_length = kSegments ? shapes_->half_length(w) : kWholeLine;
        built_walls_[static_cast<std::size_t>(w)] = {wall.exists, wall.x, wall.y,
                                                     wall.theta,  wall.r, half_length};
    }
    every_wall_ = every_wall;
    if (every_wall) {
        all_walls_.clear();
        for (int w = 0; w < wa_n_; ++w) {
            if (elements[pe_n_ + w].exists) all_walls_.push_back(pe_n_ + w);
        }
        return;
    }

    // The lines as the contact pass computes them; a line too large or not
    // finite to measure counts as near every particle present.
    lines_.clear();
    for (int w = 0; w < wa_n_; ++w) {
        const Element& wall = elements[pe_n_ + w];
        NearWall near{};
        if (wall.exists) {
            near.line = LineOf(wall);
            near.r = wall.r;
            near.tame = Tame(near.line.a) && Tame(near.line.b) && Tame(near.line.c) && Tame(near.r);
            if constexpr (kSegments) {
                near.x = wall.x;
                near.y = wall.y;
                near.half_length = built_walls_[static_cast<std::size_t>(w)].half_length;
                if (near.half_length != kWholeLine) {
                    near.tame = near.tame && Tame(near.x) && Tame(near.y) && Tame(near.half_length);
                }
            }
        }
        lines_.push_back(near);
    }
    wall_first_.clear();
    walls_.clear();
    wall_first_.push_back(0);
    // An absent particle or wall is not visited; once present, it makes the
    // next pass rebuild the list, which looks at its history then.
    for (int i = 0; i < pe_n_; ++i) {
        const Element& p = elements[i];
        const bool tame = Tame(p.x) && Tame(p.y) && Tame(p.r);
        for (int w = 0; p.exists && w < wa_n_; ++w) {
            if (!elements[pe_n_ + w].exists) continue;
            const NearWall& l = lines_[static_cast<std::size_t>(w)];
            const int slot = pe_n_ + w;
            bool near;
            if constexpr (kSegments) {
                near = !l.tame || !tame ||
                       MayReachSegment(p, l.line, l.r, l.x, l.y, l.half_length, skin);
            } else {
                near = !l.tame || MayReach(p, l.line, l.r, skin);
            }
            if (near || HasHistory(p, slot)) walls_.push_back(slot);
        }
        wall_first_.push_back(static_cast<int>(walls_.size()));
    }
    if constexpr (kSegments) {
        wall_built_particles_.resize(static_cast<std::size_t>(pe_n_));
        for (int i = 0; i < pe_n_; ++i) {
            const Element& p = elements[i];
            wall_built_particles_[static_cast<std::size_t>(i)] = {p.exists, p.x, p.y, p.r};
        }
    }
}

}  // namespace Kornbel
