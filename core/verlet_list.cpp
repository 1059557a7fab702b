#include "verlet_list.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

}  // namespace

void VerletList::BuildForOnePass(const Element* elements, int pe_n) {
    Build(elements, pe_n, 0, HistoryPairs::kScanRowsOfPresent);
    valid_ = false;
}

void VerletList::Refresh(const Element* elements, int pe_n) {
    if (!valid_ || pe_n != pe_n_) {
        Build(elements, pe_n, kSkin, HistoryPairs::kScanAllRows);
    } else if (!StillValid(elements, pe_n)) {
        Build(elements, pe_n, kSkin, HistoryPairs::kKeepListed);
    }
    valid_ = true;
}

bool VerletList::StillValid(const Element* elements, int pe_n) const {
    // Two particles that each moved at most half the skin came at most the
    // skin closer: a pair that was not near enough to list still cannot touch.
    constexpr double kMaxMove2 = (kSkin / 2) * (kSkin / 2);
    for (int i = 0; i < pe_n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Element& p = elements[i];
        if (p.exists != static_cast<bool>(built_exists_[k])) return false;
        if (!p.exists) continue;
        if (std::bit_cast<std::uint64_t>(p.r) != std::bit_cast<std::uint64_t>(built_r_[k])) {
            return false;
        }
        const double dx = p.x - built_x_[k];
        const double dy = p.y - built_y_[k];
        // Written so that a non-finite move counts as too far.
        if (!(dx * dx + dy * dy <= kMaxMove2)) return false;
    }
    return true;
}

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

    const auto slots = static_cast<std::size_t>(pe_n);
    built_exists_.resize(slots);
    built_x_.resize(slots);
    built_y_.resize(slots);
    built_r_.resize(slots);
    for (std::size_t k = 0; k < slots; ++k) {
        const Element& p = elements[k];
        built_exists_[k] = p.exists;
        built_x_[k] = p.x;
        built_y_[k] = p.y;
        built_r_[k] = p.r;
    }
}

}  // namespace Kornbel
