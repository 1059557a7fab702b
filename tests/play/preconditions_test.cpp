// The play layer's checks of its documented preconditions: each call breaks
// what its header says a caller keeps to, and the check fires before
// anything is changed.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/element_store.h"
#include "failed_check.h"
#include "play/hand/pointer_track.h"
#include "play/state/exact_number.h"
#include "play/state/snapshot.h"
#include "play/time/frame_schedule.h"

namespace Kornbel::testing {
namespace {

TEST(PlayChecks, CallsOutsideTheDocumentedRangesFire) {
    SKIP_WITHOUT_CHECKS();
    // Neither special value is inside any documented range, so each one serves as a bad argument
    // below.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Misuse {
        const char* what;
        std::function<void()> call;
    };
    // Each misuse carries its name, so the failure message says which call did not throw.
    const Misuse misuses[] = {
        {"ExactDecimal of NaN", [] { static_cast<void>(ExactDecimal(kNaN)); }},
        {"ExactDecimal of infinity", [] { static_cast<void>(ExactDecimal(-kInfinity)); }},
        {"PointerTrack::Add at a time not finite",
         [] {
             PointerTrack{}.Add({0, 0}, kNaN);
         }},
        {"PointerTrack::At with no event", [] { static_cast<void>(PointerTrack{}.At(0)); }},
        {"RestoreSnapshot into a store of other blocks",
         [] {
             ElementStore window(kWindowBlocks);
             FrameSchedule window_schedule(window);
             // The snapshot is taken from a store with the window's blocks. It is then restored
             // into a store built with other block sizes, breaking the precondition that both have
             // the same blocks.
             const Snapshot snapshot = CaptureSnapshot(window, window_schedule, {});
             ElementStore small(20, 4, 10, 10);
             FrameSchedule small_schedule(small);
             RestoreSnapshot(snapshot, small, small_schedule);
         }},
    };
    // While this object lives, a failing check is expected to come out as a thrown FailedCheck,
    // which EXPECT_THROW can catch. After a throw the loop goes on to the next misuse.
    ThrowingChecks throwing;
    for (const Misuse& misuse : misuses) {
        EXPECT_THROW(misuse.call(), FailedCheck) << misuse.what;
    }
}

}  // namespace
}  // namespace Kornbel::testing
