// Pins the bits of a fixed run: any change to an evaluation order, constant or
// comparison in the core shows up here as a different hash.
#include <gtest/gtest.h>

#include <cstdint>

#include "play/state/state_hash.h"
#include "play/time/frame_schedule.h"

namespace Kornbel::testing {
namespace {

// The core's sine, cosine and arc tangent are its own, made of IEEE basic
// operations in a fixed order, so this hash is the same on every conforming
// machine and compiler: x86-64 with and without FMA, aarch64 and WebAssembly.
constexpr std::uint64_t kGoldenHash = 0x25a844bbef051555ULL;

// The window's schedule for 3000 frames with two resets; cluster ids are left
// out of the hash since the spawn counter is shared by the whole process.
std::uint64_t HashOfFixedRun() {
    ElementStore store(kWindowBlocks);
    FrameSchedule schedule(store);
    schedule.Reset();
    StateHash h;
    for (int f = 1; f <= 3000; ++f) {
        schedule.Frame();
        if (f % 100 == 0) h.Add(HashStore(store));
        if (f % 1200 == 0) schedule.Reset();
    }
    h.Add(schedule.param()[1]);
    return h.value();
}

TEST(Determinism, FixedRunMatchesGoldenHash) {
    const std::uint64_t first = HashOfFixedRun();
    EXPECT_EQ(first, HashOfFixedRun());
    EXPECT_EQ(first, kGoldenHash) << std::hex << "the fixed run hashes to 0x" << first;
}

}  // namespace
}  // namespace Kornbel::testing
