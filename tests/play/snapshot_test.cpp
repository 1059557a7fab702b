// Snapshots: a saved moment runs on bit for bit as if it had never been
// saved, every field survives the text, and bad files are refused with a
// message that says what is wrong.
#include "play/state/snapshot.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "play/sandbox.h"
#include "play/state/element_fields.h"
#include "play/state/snapshot_file.h"
#include "play/state/snapshot_text.h"
#include "play_run.h"

namespace Kornbel::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path ScratchDir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("kornbel_snapshot_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// How the saved state travels from the first run to the second.
enum class Route { kText, kFile };

struct ContinuationCase {
    const char* name;
    ScheduleOptions options;
    int n;  // frames before the save (at least this many, see needs_blasts)
    int m;  // frames after it
    bool hold_disc;
    bool needs_bonds_and_blasts;  // the save waits for a frame with both in use
};

// Disc 2 of the starting scene, of kind 2: no drop of the busy schedules
// (kinds 0 and 1) bursts it.
constexpr WorldPoint kHeldDisc{-9, 0};

class ExactContinuation : public ::testing::TestWithParam<ContinuationCase> {};

TEST_P(ExactContinuation, SavedRunGoesOnAsTheUninterruptedOne) {
    const ContinuationCase& c = GetParam();
    const int first_spawn_id = NextSpawnId();

    PlayRun saved(c.options);
    if (c.hold_disc) {
        saved.grab.Grab(saved.store, kHeldDisc, 0.0);
        saved.grab.MoveTo({5, 30}, 10.0);
        ASSERT_TRUE(saved.grab.holding());
    }
    saved.Frames(c.n);
    int n = c.n;
    while (c.needs_bonds_and_blasts && (saved.Bonds() == 0 || saved.Blasts() == 0)) {
        ASSERT_LT(n, c.n + 2000) << "no frame with a bond and a blast in use";
        saved.Frames(1);
        ++n;
    }
    if (c.hold_disc) {
        ASSERT_TRUE(saved.grab.holding());
    }
    const PlaySettings settings{Pace::kTenTimes, {.force_chains = true, .info = true}, -3};
    const Snapshot snapshot = CaptureSnapshot(saved.store, saved.schedule, settings);

    // The same frames again, uninterrupted, from the same spawn counter.
    SetNextSpawnId(first_spawn_id);
    PlayRun whole(c.options);
    if (c.hold_disc) {
        whole.grab.Grab(whole.store, kHeldDisc, 0.0);
        whole.grab.MoveTo({5, 30}, 10.0);
    }
    whole.Frames(n + c.m);

    for (Route route : {Route::kText, Route::kFile}) {
        SCOPED_TRACE(route == Route::kText ? "through text" : "through a file");
        SnapshotRead read;
        if (route == Route::kText) {
            read = ReadSnapshot(WriteSnapshot(snapshot));
        } else {
            const fs::path file = ScratchDir(c.name) / "moment.kornbel";
            ASSERT_EQ(SaveSnapshotFile(file.string(), snapshot), "");
            read = OpenSnapshotFile(file.string());
        }
        ASSERT_TRUE(read.snapshot) << read.error;
        EXPECT_EQ(read.snapshot->settings, settings);

        // Restored over a store that ran something else: its pair list and
        // history must not leak into the continuation.
        PlayRun resumed(c.options);
        resumed.Frames(37);
        RestoreSnapshot(*read.snapshot, resumed.store, resumed.schedule);
        resumed.grab = saved.grab;
        resumed.Frames(c.m);
        EXPECT_EQ(resumed.Fingerprint(), whole.Fingerprint());
        EXPECT_EQ(resumed.schedule.tickCount(), n + c.m);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Snapshot, ExactContinuation,
    ::testing::Values(ContinuationCase{"StartingScene", {}, 0, 30, false, false},
                      ContinuationCase{"JustBeforeADrop", {}, 79, 3, false, false},
                      ContinuationCase{"WindowSchedule", {}, 300, 200, false, false},
                      ContinuationCase{"HeldDisc", {}, 120, 80, true, false},
                      ContinuationCase{"BondsAndBlasts", kBusiestPlay, 150, 150, false, true},
                      ContinuationCase{"BondsBlastsAndHeldDisc", kBusiestPlay, 100, 60, true,
                                       true}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's simulation saved just after a click set off a blast, which
// kicks in the next frame, goes on exactly when opened in another sandbox,
// with its pace, overlays and zoom; the help, kinds and graph switches are
// the viewer's own, neither saved nor changed by opening.
TEST(SnapshotSandbox, OpenedStateGoesOnAsTheSavedOne) {
    Sandbox saved;
    saved.camera().SetPictureSize(450, 450);
    saved.camera().Home();
    for (int f = 0; f < 170; ++f) saved.Frame();
    ASSERT_TRUE(saved.BlastAt({0, -40}));
    saved.Act(Action::kToggleInfo);
    saved.Act(Action::kPaceThreeTimes);
    saved.camera().ZoomOut();
    saved.Act(Action::kToggleHelp);
    EXPECT_EQ(saved.Capture().settings, (PlaySettings{Pace::kThreeTimes, {.info = true}, -1}));
    const std::string text = WriteSnapshot(saved.Capture());

    Sandbox opened;
    opened.camera().SetPictureSize(450, 450);
    opened.camera().Home();
    for (const Action a :
         {Action::kToggleForceChains, Action::kToggleKinds, Action::kToggleGraph}) {
        opened.Act(a);
    }
    ASSERT_EQ(opened.OpenText(text), "");
    EXPECT_EQ(opened.hand_blasts().live().size(), 1u);
    EXPECT_EQ(opened.pace(), Pace::kThreeTimes);
    EXPECT_EQ(opened.overlays(), (OverlaySwitches{.info = true, .kinds = true, .graph = true}));
    EXPECT_EQ(opened.camera().camscale(), saved.camera().camscale());
    for (int f = 0; f < 60; ++f) {
        saved.Frame();
        opened.Frame();
    }
    EXPECT_EQ(HashStore(opened.store()), HashStore(saved.store()));
    EXPECT_EQ(opened.schedule().tickCount(), saved.schedule().tickCount());
}

// A store that keeps its pair list across steps must rebuild it after a
// restore: restored over the very run it came from (nothing moved), a history
// entry between two distant discs is cleared by the next step, as in a fresh
// store.
TEST(SnapshotRestore, StoreRebuildsItsPairListFromTheRestoredHistory) {
    PlayRun run;
    run.Frames(10);
    Snapshot s = CaptureSnapshot(run.store, run.schedule, {});
    s.history.push_back({0, 9, 1234.5, -6.75});  // discs 0 and 9 lie 27 apart
    ASSERT_EQ(CheckSnapshot(s, kWindowBlocks), "");

    PlayRun fresh;
    RestoreSnapshot(s, fresh.store, fresh.schedule);
    RestoreSnapshot(s, run.store, run.schedule);
    fresh.Frames(1);
    run.Frames(1);
    EXPECT_EQ(run.store.elements()[0].spring_n[9], 0.0);
    EXPECT_EQ(run.Fingerprint(), fresh.Fingerprint());
}

// Every bit of every field, compared field by field.
void ExpectSameBits(const Snapshot& a, const Snapshot& b) {
    auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    ASSERT_EQ(a.records.size(), b.records.size());
    for (std::size_t k = 0; k < a.records.size(); ++k) {
        const Element& x = a.records[k];
        const Element& y = b.records[k];
        SCOPED_TRACE(SlotName(a.blocks, static_cast<int>(k)));
        EXPECT_EQ(x.exists, y.exists);
        EXPECT_EQ(x.movable, y.movable);
        for (const auto& [name, field] : kRealFields) {
            EXPECT_EQ(bits(x.*field), bits(y.*field)) << name;
        }
        for (auto field : {&Element::type, &Element::cluster_size, &Element::cluster_id,
                           &Element::glue_a, &Element::glue_b, &Element::life}) {
            EXPECT_EQ(x.*field, y.*field);
        }
        EXPECT_EQ(x.neighbors, y.neighbors);
    }
    ASSERT_EQ(a.history.size(), b.history.size());
    for (std::size_t k = 0; k < a.history.size(); ++k) {
        EXPECT_EQ(a.history[k].i, b.history[k].i);
        EXPECT_EQ(a.history[k].j, b.history[k].j);
        EXPECT_EQ(bits(a.history[k].normal), bits(b.history[k].normal));
        EXPECT_EQ(bits(a.history[k].tangential), bits(b.history[k].tangential));
    }
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.next_spawn_id, b.next_spawn_id);
    EXPECT_EQ(a.parameters, b.parameters);
    EXPECT_EQ(a.settings, b.settings);
}

// Free slots may hold any value a past occupant left: every field of every
// record gets an awkward one (signed zeros, subnormals, the extremes).
TEST(SnapshotText, EveryFieldOfEveryRecordSurvivesBitForBit) {
    PlayRun run(kBusySchedule);
    run.Frames(200);
    Snapshot s = CaptureSnapshot(run.store, run.schedule, {Pace::kRealTime, {.blasts = true}, 10});
    const double awkward[] = {-0.0,    std::numeric_limits<double>::denorm_min(),
                              -1e12,   0.1,
                              1e12,    -2.2250738585072014e-308,
                              kPi / 3, 123456789.123456789};
    int counter = 0;
    for (std::size_t k = 0; k < s.records.size(); ++k) {
        Element& e = s.records[k];
        if (e.exists) continue;
        e.movable = k % 2 == 0;
        for (const auto& [name, field] : kRealFields) {
            e.*field = awkward[counter++ % std::size(awkward)];
        }
        for (auto field : {&Element::type, &Element::cluster_size, &Element::cluster_id,
                           &Element::glue_a, &Element::glue_b, &Element::life}) {
            e.*field = (counter++ % 3 == 0) ? std::numeric_limits<int>::min()
                                            : std::numeric_limits<int>::max() - counter;
        }
        e.neighbors = {static_cast<int>(k % 200), 199};
    }
    s.history.push_back({203, 0, -0.0, std::numeric_limits<double>::denorm_min()});
    s.hand_blasts = {{{-20, 45}, 0}, {{7.25, -0.0}, HandBlasts::kLife - 1}};
    // Every parameter at an end of its range, ends taken in turn.
    for (std::size_t k = 0; k < ParameterTable().size(); ++k) {
        const ParameterRow& row = ParameterTable()[k];
        row.set(s.parameters, k % 2 == 0 ? row.min : row.max);
    }
    s.parameters.physics.gravity = 2 + kPi;  // and one no short decimal gives
    ASSERT_EQ(CheckSnapshot(s, kWindowBlocks), "");

    const std::string text = WriteSnapshot(s);
    const SnapshotRead read = ReadSnapshot(text);
    ASSERT_TRUE(read.snapshot) << read.error;
    ExpectSameBits(*read.snapshot, s);
    EXPECT_EQ(WriteSnapshot(*read.snapshot), text);

    // And through a store: restoring and capturing again changes nothing.
    PlayRun other;
    RestoreSnapshot(*read.snapshot, other.store, other.schedule);
    ExpectSameBits(CaptureSnapshot(other.store, other.schedule, s.settings), s);
}

// The largest file the writer can make for the window's blocks (every
// history entry, every field at its longest) stays within the size limit.
TEST(SnapshotText, LargestPossibleSnapshotIsWithinTheLimit) {
    PlayRun run;
    Snapshot s = CaptureSnapshot(run.store, run.schedule, {});
    const double longest = -1.2345678901234567e-100;
    for (Element& e : s.records) {
        for (const auto& [name, field] : kRealFields) {
            e.*field = longest;
        }
        e.movable = e.exists = true;
        for (auto field : {&Element::type, &Element::cluster_size, &Element::cluster_id,
                           &Element::glue_a, &Element::glue_b, &Element::life}) {
            e.*field = std::numeric_limits<int>::min();
        }
        e.neighbors = {-1000000000, -1000000000};
    }
    s.history.clear();
    for (int i = 0; i < 204; ++i) {
        for (int j = 0; j < 204; ++j) s.history.push_back({i, j, longest, longest});
    }
    s.ticks = s.steps = std::numeric_limits<std::int64_t>::max();
    s.next_spawn_id = std::numeric_limits<int>::min();
    EXPECT_LE(WriteSnapshot(s).size(), kMaxSnapshotBytes);
}

// A file kept from each format version must keep loading; the one of the
// current version is written again byte for byte.
TEST(SnapshotText, FilesOfEveryVersionStillLoad) {
    for (int version = 1; version <= kSnapshotVersion; ++version) {
        const fs::path file = fs::path(KORNBEL_SNAPSHOT_FIXTURES) /
                              std::string("v").append(std::to_string(version)).append(".kornbel");
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(file));
        const std::string text = ReadAll(file);
        const SnapshotRead read = ReadSnapshot(text);
        ASSERT_TRUE(read.snapshot) << read.error;
        if (version == kSnapshotVersion) {
            EXPECT_EQ(WriteSnapshot(*read.snapshot), text);
        }
    }
}

}  // namespace
}  // namespace Kornbel::testing
