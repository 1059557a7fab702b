#include "snapshot_property.h"

#include <vector>

#include "blocks.h"
#include "invariants.h"
#include "sandbox.h"
#include "snapshot_text.h"
#include "state_hash.h"

namespace Kornbel::testing {

OpenedRun OpenRunAndSaveAgain(std::string_view text, int frames) {
    Sandbox sandbox;
    OpenedRun run;
    if (const std::string error = sandbox.OpenText(text); !error.empty()) return run;
    run.opened = true;
    // Discs that older versions let out of the box may stay out; no disc in
    // it may leave.
    const Element* discs = sandbox.store().elements();
    std::vector<bool> inside(static_cast<std::size_t>(sandbox.store().pe_n()));
    const auto watch = [&](int frame) {
        for (int i = 0; i < sandbox.store().pe_n(); ++i) {
            const bool now = discs[i].exists && InsideBoxLines(discs[i].x, discs[i].y);
            if (frame > 0 && inside[static_cast<std::size_t>(i)] && discs[i].exists && !now) {
                return false;
            }
            inside[static_cast<std::size_t>(i)] = now;
        }
        return true;
    };
    watch(0);
    for (int frame = 1; frame <= frames; ++frame) {
        sandbox.Frame();
        if (!watch(frame)) {
            run.fault = "a disc left the box in frame " + std::to_string(frame);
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
