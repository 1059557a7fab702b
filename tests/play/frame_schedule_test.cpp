// The frame schedule's counters are 64-bit: the drops and the cycle of kinds
// carry on exactly past 2^31 and 2^32 ticks, where 32-bit counters would
// overflow, and the step count and time go on past 2^31 steps.
#include "play/time/frame_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "burst_scene.h"

namespace Kornbel::testing {
namespace {

struct Drop {
    std::int64_t tick;
    int kind;
    bool operator==(const Drop&) const = default;
};

// Runs `frames` frames from the starting scene and lists the particles that
// appeared, by tick and kind.
std::vector<Drop> DropsOver(FrameSchedule& schedule, const ElementStore& store, int frames) {
    std::vector<Drop> drops;
    for (int f = 0; f < frames; ++f) {
        std::vector<bool> before(static_cast<std::size_t>(store.pe_n()));
        for (int i = 0; i < store.pe_n(); ++i) before[i] = store.elements()[i].exists;
        schedule.Frame();
        for (int i = 0; i < store.pe_n(); ++i) {
            if (store.elements()[i].exists && !before[i]) {
                drops.push_back({schedule.tickCount(), store.elements()[i].type});
            }
        }
    }
    return drops;
}

TEST(FrameSchedule, DropsAndKindsCarryOnPastThirtyTwoBitCounts) {
    const struct {
        std::int64_t ticks_done;
        std::vector<Drop> drops;  // multiples of 80, kind (tick / 80) mod 6
    } cases[] = {
        // 2^31 = 2147483648 lies between the two drops.
        {2147483599, {{2147483600, 1}, {2147483680, 2}, {2147483760, 3}}},
        // 2^32 = 4294967296 lies between the two drops.
        {4294967279, {{4294967280, 3}, {4294967360, 4}, {4294967440, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks_done);
        ElementStore store(kWindowBlocks);
        FrameSchedule schedule(store, {.ticks_done = c.ticks_done});
        schedule.Reset();
        EXPECT_EQ(DropsOver(schedule, store, 161), c.drops);
        EXPECT_EQ(schedule.tickCount(), c.ticks_done + 161);
        EXPECT_EQ(schedule.step(), 1610);
    }
}

TEST(FrameSchedule, StepCountAndTimeGoOnPastThirtyTwoBits) {
    ElementStore store(kWindowBlocks);
    FrameSchedule resumed(store, {.steps_done = (std::int64_t{1} << 31) - 5});
    resumed.Frame();
    EXPECT_EQ(resumed.step(), (std::int64_t{1} << 31) + 5);
    EXPECT_EQ(resumed.SimulatedTime(), 2147483653.0 * 0.005);
}

// The frame reports its drop (none when due into a full block) and the discs
// that burst in its steps, with or without a drop before them.
TEST(FrameSchedule, ReportsDropsAndBursts) {
    const struct {
        int free_slots;           // 0: no slot free for the drop
        std::int64_t ticks_done;  // 79: the frame drops
        bool touching;
        FrameReport report;
    } cases[] = {
        {1, 0, true, {.discs_dropped = 0, .discs_burst = 4}},
        {1, 79, true, {.discs_dropped = 1, .discs_burst = 4}},
        {0, 79, true, {.discs_dropped = 0, .discs_burst = 4}},
        {1, 79, false, {.discs_dropped = 1, .discs_burst = 0}},
        {1, 0, false, {.discs_dropped = 0, .discs_burst = 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.free_slots << " free slots, tick "
                                          << c.ticks_done + 1 << (c.touching ? ", touching" : ""));
        ElementStore store(kStartDiscs, 4, 10, 10);
        PlaceFourOfAKind(store, 0, 0, c.touching);
        // Fixed discs well apart low in the box fill the slots not left free.
        for (int i = 4; i < kStartDiscs - c.free_slots; ++i) {
            InitElement(store.elements(), i, ParticlesAndWalls(store.blocks()).size(), false, 3,
                        -18 + 7 * (i - 4), -30, 0, 0, 0, 0);
        }
        FrameSchedule schedule(store, {.ticks_done = c.ticks_done});
        const FrameReport report = schedule.Frame();
        EXPECT_EQ(report.discs_dropped, c.report.discs_dropped);
        EXPECT_EQ(report.discs_burst, c.report.discs_burst);
        EXPECT_EQ(report.steps_run, FrameSchedule::kStepsPerFrame);
    }
}

}  // namespace
}  // namespace Kornbel::testing
