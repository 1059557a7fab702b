// Going back: each step back lands exactly on the state just before the
// frame it undoes, held discs, blasts and resets included; running the
// same frames again gives the same state; the way back reaches a minute and
// its memory stays bounded.
#include "play/state/rewind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/kornbel.h"
#include "play/sandbox.h"
#include "play/state/snapshot_text.h"
#include "play/state/state_hash.h"

namespace Kornbel::testing {
namespace {

// Every bit of the simulation's state, the held disc included.
std::uint64_t Fingerprint(const Sandbox& s) {
    StateHash h;
    h.Add(HashStore(s.store()));
    for (int i = 0; i < s.store().pe_n(); ++i) {
        if (s.store().elements()[i].exists) h.Add(s.store().elements()[i].cluster_id);
    }
    h.Add(s.schedule().tickCount());
    h.Add(s.schedule().step());
    h.Add(NextSpawnId());
    h.Add(s.grab().holding() ? s.grab().slot() : -1);
    h.Add(s.burst_since_reset());
    return h.value();
}

// Frames with a user at work: a disc held and dragged about, blasts, a reset.
// Records the state just before each frame (after the edits before it).
std::vector<std::uint64_t> Play(Sandbox& s, int frames) {
    std::vector<std::uint64_t> before;
    for (int f = 0; f < frames; ++f) {
        // The pointer's clock runs at 30 ms a frame.
        if (f == 5) s.GrabAt({-15, 0}, f * 30.0);
        if (f > 5 && f < 150) s.MoveGrabTo({f % 2 == 0 ? -10.0 : 10.0, 20.0 - f % 7}, f * 30.0);
        if (f == 150) s.ReleaseGrab(f * 30.0);
        if (f % 37 == 0) s.BlastAt({0, -40});
        if (f == 210) s.Reset();
        if (f == 230) s.GrabAt({s.store().elements()[3].x, s.store().elements()[3].y}, f * 30.0);
        before.push_back(Fingerprint(s));
        s.Frame();
    }
    return before;
}

TEST(Rewind, EachStepBackLandsJustBeforeTheFrameItUndoes) {
    Sandbox s;
    const int frames = 260;
    const std::vector<std::uint64_t> before = Play(s, frames);
    ASSERT_TRUE(s.grab().holding());
    for (int back = 1; back <= frames; ++back) {
        ASSERT_TRUE(s.StepBack()) << back;
        ASSERT_EQ(Fingerprint(s), before[frames - back]) << "back " << back;
    }
    EXPECT_FALSE(s.StepBack());
}

// Back k frames and k frames on again: the same state, whether a disc is
// held or not, when nothing else was done in those frames.
TEST(Rewind, BackAndOnAgainGivesTheSameState) {
    for (int k : {1, 2, 19, 20, 21, 45, 120}) {
        for (bool hold : {false, true}) {
            Sandbox s;
            if (hold) {
                s.GrabAt({-15, 0}, 0);
                s.MoveGrabTo({8, 25}, 10);
            }
            for (int f = 0; f < 200; ++f) s.Frame();
            const std::uint64_t ahead = Fingerprint(s);
            for (int b = 0; b < k; ++b) ASSERT_TRUE(s.StepBack());
            for (int f = 0; f < k; ++f) s.Frame();
            EXPECT_EQ(Fingerprint(s), ahead) << "k " << k << (hold ? ", holding" : "");
        }
    }
}

TEST(Rewind, StepBackStopsARunningSimulation) {
    Sandbox s;
    s.Frame();
    s.Start();
    const ActionEffect effect = s.Act(Action::kStepBack);
    EXPECT_FALSE(s.running());
    EXPECT_TRUE(effect.timing);
    EXPECT_TRUE(effect.frame);
    EXPECT_EQ(s.schedule().tickCount(), 0);
    EXPECT_FALSE(s.Act(Action::kStepBack).frame);
}

// The way back holds at least a minute of simulated time and not much more;
// its memory is bounded however long the run.
TEST(Rewind, ReachesAMinuteWithBoundedMemory) {
    Sandbox s;
    std::size_t most = 0;
    for (int f = 0; f < 3 * RewindLog::kMaxFrames; ++f) {
        s.Frame();
        most = std::max(most, s.rewind_bytes());
        if (f >= RewindLog::kMaxFrames) {
            ASSERT_GE(s.frames_to_go_back(), RewindLog::kMaxFrames);
            ASSERT_LT(s.frames_to_go_back(), RewindLog::kMaxFrames + RewindLog::kKeyInterval);
        }
    }
    std::printf("rewind memory: %.1f MB at most for %d frames\n", most / 1e6,
                s.frames_to_go_back());
    EXPECT_LT(most, std::size_t{16} << 20);
}

// Opening a state starts the way back afresh; a refused one changes nothing.
TEST(Rewind, OpeningStartsAfreshAndARefusedOpenChangesNothing) {
    Sandbox s;
    for (int f = 0; f < 30; ++f) s.Frame();
    s.GrabAt({-15, 0}, 0);
    const std::uint64_t now = Fingerprint(s);
    EXPECT_EQ(s.OpenText("{\"format\": \"kornbel-snapshot\", \"version\": 9}"),
              "snapshot version 9 is not supported (this program reads versions 1 to 3)");
    EXPECT_EQ(Fingerprint(s), now);
    EXPECT_EQ(s.frames_to_go_back(), 30);

    Sandbox other;
    for (int f = 0; f < 10; ++f) other.Frame();
    other.Act(Action::kToggleForceChains);
    other.Act(Action::kPaceRealTime);
    other.camera().SetPictureSize(450, 450);
    other.camera().Home();
    other.camera().ZoomIn();
    other.camera().ZoomIn();
    s.camera().SetPictureSize(450, 450);
    s.camera().Home();
    ASSERT_EQ(s.OpenText(WriteSnapshot(other.Capture())), "");
    EXPECT_EQ(s.frames_to_go_back(), 0);
    EXPECT_FALSE(s.grab().holding());
    EXPECT_EQ(HashStore(s.store()), HashStore(other.store()));
    EXPECT_EQ(s.pace(), Pace::kRealTime);
    EXPECT_TRUE(s.overlays().force_chains);
    EXPECT_EQ(s.camera().camscale(), other.camera().camscale());
}

}  // namespace
}  // namespace Kornbel::testing
