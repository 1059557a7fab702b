// Hashes of the raw bits of a simulation's state, for comparing runs exactly
// (the tests pin them, and kornbel-run prints them), and the first difference
// between two states, for saying where they parted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/element_store.h"

namespace Kornbel {

// FNV-1a over raw bytes.
class StateHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t k = 0; k < size; ++k) hash_ = (hash_ ^ bytes[k]) * 1099511628211ULL;
    }
    template <typename T>
    void Add(T value) {
        Add(&value, sizeof value);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// Every value of every slot in use, history included. Cluster ids are left
// out: the spawn counter they come from is shared by the whole process.
std::uint64_t HashStore(const ElementStore& store);

// The first value HashStore covers that differs between two stores of the
// same blocks, in slot order: slot, block, field and both values with their
// bits, e.g. "slot 17 (particle 17), vx: 0.25 (0x3fd0000000000000) against
// 0.25000000000000006 (0x3fd0000000000001)". Empty when none differs.
[[nodiscard]] std::string FirstDifference(const ElementStore& actual, const ElementStore& expected);

}  // namespace Kornbel
