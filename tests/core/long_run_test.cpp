#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/blocks.h"
#include "invariants.h"
#include "play/time/frame_schedule.h"

namespace Kornbel::testing {
namespace {

// What a long run went through, to show which paths it exercised.
struct RunRecord {
    int max_particles = 0, max_glue = 0, max_bombs = 0;
    int arrivals = 0;  // particles that appeared in a slot free before (resets aside)
    int bursts = 0;    // steps in which particles vanished
    bool left_box = false;
};

std::vector<bool> Occupied(const ElementStore& store) {
    std::vector<bool> occupied(static_cast<std::size_t>(store.pe_n()));
    for (std::size_t i = 0; i < occupied.size(); ++i) occupied[i] = store.elements()[i].exists;
    return occupied;
}

// Runs the window's schedule with a reset every `reset_every` frames and
// checks the invariants after every step.
RunRecord RunSchedule(FrameSchedule& schedule, const ElementStore& store, int frames,
                      int reset_every) {
    RunRecord record;
    schedule.Reset();
    std::vector<bool> before = Occupied(store);
    for (int f = 1; f <= frames; ++f) {
        schedule.Frame({.after = [&] {
            const std::string fault = CheckInvariants(store);
            ASSERT_EQ(fault, "") << "frame " << f;
            const std::vector<bool> now = Occupied(store);
            bool vanished = false;
            for (std::size_t i = 0; i < now.size(); ++i) {
                record.arrivals += now[i] && !before[i] ? 1 : 0;
                vanished = vanished || (before[i] && !now[i]);
            }
            record.bursts += vanished ? 1 : 0;
            before = now;
            record.max_particles = std::max(
                record.max_particles, static_cast<int>(std::count(now.begin(), now.end(), true)));
            record.max_glue =
                std::max(record.max_glue, CountInUse(store.elements(), GlueBlock(store.blocks())));
            record.max_bombs =
                std::max(record.max_bombs, CountInUse(store.elements(), BombBlock(store.blocks())));
            record.left_box = record.left_box || !AllParticlesInBox(store);
        }});
        if (::testing::Test::HasFatalFailure()) return record;
        if (f % reset_every == 0) {
            schedule.Reset();
            before = Occupied(store);
        }
    }
    return record;
}

// Whether discs ever leave the box is reported, not asserted: nothing in the
// model guarantees it, though no run so far has shown it.
void Report(const char* name, const RunRecord& r) {
    std::printf("%s: max particles %d, glue %d, bombs %d, arrivals %d, bursts %d, left box %s\n",
                name, r.max_particles, r.max_glue, r.max_bombs, r.arrivals, r.bursts,
                r.left_box ? "yes" : "no");
}

TEST(LongRun, WindowScheduleKeepsInvariantsAcrossResets) {
    ElementStore store(kWindowBlocks);
    FrameSchedule schedule(store);
    const RunRecord r = RunSchedule(schedule, store, 12000, 4000);
    // Every drop of the schedule arrived, across both resets: a dropped disc
    // appears at the top of the box, out of reach of anything it could burst
    // with, and the particle block never fills (at most 10 + 50 discs).
    EXPECT_EQ(r.arrivals, 12000 / FrameSchedule::kDropInterval);
    // The discs bonded and burst, so those paths ran under the checks.
    EXPECT_GT(r.bursts, 0);
    EXPECT_GT(r.max_glue, 0);
    Report("long run", r);
}

// One kind dropped often into tiny blocks: the particle, glue and bomb blocks
// all run full, so every full-block path is taken.
TEST(LongRun, TinyBlocksRunFull) {
    ElementStore store(14, 4, 2, 3);
    FrameSchedule schedule(store, {.drop_interval = 5, .kinds = 1});
    const RunRecord r = RunSchedule(schedule, store, 6000, 2000);
    EXPECT_EQ(r.max_particles, 14);
    EXPECT_EQ(r.max_glue, 2);
    EXPECT_EQ(r.max_bombs, 3);
    Report("tiny run", r);
}

}  // namespace
}  // namespace Kornbel::testing
