// Reads fuzz input as a stream of small decisions. Once the bytes run out
// every read yields zero, so any input, even an empty one, decodes fully.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Kornbel::fuzz {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool exhausted() const { return next_ >= bytes_.size(); }

    std::uint8_t Byte() { return exhausted() ? 0 : bytes_[next_++]; }

    // A whole number in [0, n), for n up to 256.
    int Below(int n) { return n <= 1 ? 0 : Byte() % n; }

    // A value in [lo, hi] on a grid of 65536 points, both ends included.
    double Between(double lo, double hi) { return lo + Word() / 65535.0 * (hi - lo); }

private:
    unsigned Word() {
        const unsigned high = Byte();
        return high << 8 | Byte();
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

}  // namespace Kornbel::fuzz
