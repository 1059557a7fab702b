// Pins the bits of a fixed run: any change to an evaluation order, constant or
// comparison in the core shows up here as a different hash.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame_schedule.h"
#include "state_hash.h"

namespace Kornbel::testing {
namespace {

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
    EXPECT_EQ(first, 0x9ae58a5aa4b4e540ULL) << std::hex << "got 0x" << first;
}

}  // namespace
}  // namespace Kornbel::testing
