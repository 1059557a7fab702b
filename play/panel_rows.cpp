/*
 * Fills a frame's panel rows. The info rows are rebuilt only when none exist yet, the sandbox is
 * not running, or kInfoRefresh has passed; otherwise the cached rows are reused. The help rows are
 * handed over as set.
 */
#include "play/panel_rows.h"

#include "play/controls.h"

namespace Kornbel {

std::vector<TextRow> HelpTable() {
    std::vector<TextRow> rows;
    for (const HelpRow& row : HelpRows()) rows.push_back({row.controls, std::string(row.help)});
    return rows;
}

void PanelRows::Fill(Sandbox& sandbox, FramePicture& shown, FrameClock::time_point now) {
    const OverlaySwitches& overlays = sandbox.overlays();
    if (overlays.info) {
        // When not running, the rows are rebuilt on every call; when running, at most once per
        // kInfoRefresh.
        if (info_.empty() || !sandbox.running() || now - info_made_ >= kInfoRefresh) {
            const InfoFigures figures = sandbox.Info();
            info_ = InfoRows(figures);
            // The front end's own text replaces the pace row only at the fastest pace, and only
            // once it has been set.
            if (!fastest_pace_.empty() && figures.pace == Pace::kFastest) {
                for (TextRow& row : info_) {
                    if (row.left == "pace") row.right = fastest_pace_;
                }
            }
            info_made_ = now;
        }
        shown.info = info_;
    }
    if (overlays.help) shown.help = help_;
}

}  // namespace Kornbel
