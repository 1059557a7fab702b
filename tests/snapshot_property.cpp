/*
 * Checks one snapshot text end to end: it opens the text in a sandbox, runs the given frames while
 * checking every disc centre against the box lines, then captures and checks the state, writes it
 * back to text, and reopens that text in a second sandbox, whose store must hash equal to the
 * first.
 */
#include "snapshot_property.h"

#include "core/blocks.h"
#include "invariants.h"
#include "play/sandbox.h"
#include "play/state/snapshot_text.h"
#include "play/state/state_hash.h"

namespace Kornbel::testing {

OpenedRun OpenRunAndSaveAgain(std::string_view text, int frames) {
    Sandbox sandbox;
    OpenedRun run;
    // A refused text returns with opened false and an empty fault, so the caller can tell a
    // refusal from a fault.
    if (const std::string error = sandbox.OpenText(text); !error.empty()) return run;
    run.opened = true;
    // No file that opens holds a disc outside the box, and none may leave it.
    const auto all_inside = [&sandbox] {
        const Element* discs = sandbox.store().elements();
        for (int i = 0; i < sandbox.store().pe_n(); ++i) {
            if (discs[i].exists && !InsideBoxLines(discs[i].x, discs[i].y)) return false;
        }
        return true;
    };
    // Frame 0 checks the state as opened, before any frame runs, so there are frames plus one
    // checks.
    for (int frame = 0; frame <= frames; ++frame) {
        if (frame > 0) sandbox.Frame();
        if (!all_inside()) {
            run.fault = "a disc is outside the box in frame " + std::to_string(frame);
            return run;
        }
    }
    const Snapshot saved = sandbox.Capture();
    if (const std::string fault = CheckSnapshot(saved, kWindowBlocks); !fault.empty()) {
        run.fault = "cannot be saved after " + std::to_string(frames) + " frames: " + fault;
        return run;
    }
    Sandbox again;
    if (const std::string error = again.OpenText(WriteSnapshot(saved)); !error.empty()) {
        run.fault = "its saved text does not open: " + error;
        return run;
    }
    if (HashStore(again.store()) != HashStore(sandbox.store())) {
        run.fault = "its saved text opens to another state: " +
                    FirstDifference(again.store(), sandbox.store());
    }
    return run;
}

}  // namespace Kornbel::testing
