/*
 * Builds a store from four block sizes, refusing unusable sizes before anything is allocated, then
 * lays out one history buffer and points each particle and wall record at its own two rows of it.
 * The wall-shape setters hand WallShapes a slot index counted from the wall block's start, and
 * each drops the Verlet list so the next pass lists its pairs afresh. ClearHistory zeroes the
 * buffer in place, so the records' pointers stay valid.
 */
#include "element_store.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "kornbel_assert.h"

namespace Kornbel {

namespace {

// The sizes, once CheckedSizes has found them usable.
BlockSizes CheckedSizes(int pe_n, int wa_n, int glue_n, int bomb_n) {
    const auto refuse = [](const std::string& why) {
        throw std::invalid_argument("ElementStore: " + why);
    };
    const std::pair<const char*, int> sizes[] = {
        {"pe_n", pe_n}, {"wa_n", wa_n}, {"glue_n", glue_n}, {"bomb_n", bomb_n}};
    for (const auto& [name, size] : sizes) {
        if (size < 0) {
            refuse(std::string("negative block size ") + name + " = " + std::to_string(size));
        }
    }
    if (pe_n < kStartDiscs) {
        refuse("pe_n = " + std::to_string(pe_n) + " particle slots, fewer than the " +
               std::to_string(kStartDiscs) + " discs of the starting scene");
    }
    if (wa_n < kBoxWallCount) {
        refuse("wa_n = " + std::to_string(wa_n) + " wall slots, fewer than the " +
               std::to_string(kBoxWallCount) + " walls of the box");
    }
    // The sum is taken in 64 bits, so four large ints cannot overflow before the comparison.
    const std::int64_t total = std::int64_t{pe_n} + wa_n + glue_n + bomb_n;
    if (total > std::numeric_limits<int>::max()) {
        refuse(std::to_string(total) + " slots in all, more than an int counts");
    }
    const std::int64_t rows = std::int64_t{pe_n} + wa_n;
    // rows is tested alone first, so the product is formed only once rows is within the limit;
    // pe_n + wa_n = 100, for example, needs 2 * 100 * 100 = 20000 entries.
    if (rows > kMaxHistoryEntries || 2 * rows * rows > kMaxHistoryEntries) {
        refuse("a history block of " + std::to_string(2 * rows * rows) +
               " entries for pe_n + wa_n = " + std::to_string(rows) + ", more than the limit of " +
               std::to_string(kMaxHistoryEntries));
    }
    return {pe_n, wa_n, glue_n, bomb_n};
}

}  // namespace

// blocks_ is declared first, so CheckedSizes throws before elements_ or history_ allocate
// anything, and both are sized from the checked blocks_.
ElementStore::ElementStore(int pe_n, int wa_n, int glue_n, int bomb_n)
    : blocks_(CheckedSizes(pe_n, wa_n, glue_n, bomb_n)),
      elements_(static_cast<std::size_t>(AllSlots(blocks_).size())),
      wall_shapes_(blocks_.wa_n) {
    // Each particle and wall slot has two rows (normal, tangential) of one
    // entry per possible partner; glue and bomb slots have none.
    const auto slots = static_cast<std::size_t>(ParticlesAndWalls(blocks_).size());
    history_.assign(2 * slots * slots, 0.0);
    for (std::size_t k = 0; k < slots; ++k) {
        // Slot k's normal row starts at 2k * slots and its tangential row directly after it; with
        // 10 slots, slot 3 uses entries 60 to 69 and 70 to 79. The pointers hold only while
        // history_ is never reallocated.
        elements_[k].spring_n = history_.data() + (2 * k) * slots;
        elements_[k].spring_t = history_.data() + (2 * k + 1) * slots;
    }
}

void ElementStore::SetWallHalfLength(int slot, double half_length) {
    KORNBEL_ASSERT(WallBlock(blocks_).Contains(slot));
    wall_shapes_.SetHalfLength(slot - wall_start(), half_length);
    verlet_list_.Forget();
}

void ElementStore::SetWallMotion(int slot, const WallMotion& motion) {
    KORNBEL_ASSERT(WallBlock(blocks_).Contains(slot));
    wall_shapes_.SetMotion(slot - wall_start(), elements_[static_cast<std::size_t>(slot)], motion);
    verlet_list_.Forget();
}

void ElementStore::ClearWallShapes() {
    wall_shapes_.Clear();
    verlet_list_.Forget();
}

// fill keeps the buffer where it is, so every record's spring pointers remain valid.
void ElementStore::ClearHistory() { std::fill(history_.begin(), history_.end(), 0.0); }

}  // namespace Kornbel
