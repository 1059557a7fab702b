// Fuzz target of the snapshot reader: any text is either refused with a
// message or read into a state that is sound. A state read is written again
// to the same text, and restored it keeps the core's invariants over a few
// frames; opened, it runs 1000 frames with every disc in the box and saves
// again to a text that opens to the same state. ASan and UBSan watch the
// reader and the steps.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/element_store.h"
#include "invariants.h"
#include "play/state/snapshot.h"
#include "play/state/snapshot_text.h"
#include "play/time/frame_schedule.h"
#include "snapshot_property.h"

namespace {

constexpr int kFrames = 3;
constexpr int kPropertyFrames = 1000;

[[noreturn]] void Abort(const std::string& fault) {
    std::fprintf(stderr, "kornbel snapshot fuzz: %s\n", fault.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kornbel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SnapshotRead read = ReadSnapshot(text);
    if (!read.snapshot) {
        if (read.error.empty()) Abort("refused without a message");
        return 0;
    }
    const std::string written = WriteSnapshot(*read.snapshot);
    const SnapshotRead again = ReadSnapshot(written);
    if (!again.snapshot) Abort("a snapshot written from one read is refused: " + again.error);
    if (WriteSnapshot(*again.snapshot) != written) Abort("written twice, the texts differ");

    ElementStore store(kWindowBlocks);
    FrameSchedule schedule(store);
    RestoreSnapshot(*read.snapshot, store, schedule);
    for (int frame = 0; frame <= kFrames; ++frame) {
        if (frame > 0) schedule.Frame();
        const std::string fault = testing::CheckInvariants(store);
        if (!fault.empty()) Abort("frame " + std::to_string(frame) + ": " + fault);
    }
    const testing::OpenedRun run = testing::OpenRunAndSaveAgain(text, kPropertyFrames);
    if (!run.opened) Abort("read, but refused when opened");
    if (!run.fault.empty()) Abort(run.fault);
    return 0;
}
