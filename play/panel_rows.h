// The rows of the text panels over the picture, for both front ends: the
// info panel's figures, taken afresh ten times a second while running, and
// the help. The frame painter places them; a front end only draws them.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "play/picture/picture.h"
#include "play/sandbox.h"
#include "play/time/time.h"

namespace Kornbel {

// The control table's help as a text table, without the touch gestures.
std::vector<TextRow> HelpTable();

class PanelRows {
public:
    // While running, the info panel's figures are taken afresh this often,
    // not every frame: laying text out costs more than the rest of a frame.
    static constexpr FrameClock::duration kInfoRefresh = std::chrono::milliseconds(100);

    explicit PanelRows(std::vector<TextRow> help = HelpTable()) : help_(std::move(help)) {}

    void SetHelp(std::vector<TextRow> help) { help_ = std::move(help); }
    // What the info panel's pace row says at the fastest pace, when the front
    // end's fastest is not the window's (a page has no 1 ms timer).
    void SetFastestPace(std::string text) { fastest_pace_ = std::move(text); }

    // Puts the rows of the panels that `sandbox` shows into `shown`, which
    // points into this object's rows until the next call.
    void Fill(Sandbox& sandbox, FramePicture& shown,
              FrameClock::time_point now = FrameClock::now());

private:
    std::vector<TextRow> help_;
    std::vector<TextRow> info_;  // as last taken, and when
    FrameClock::time_point info_made_{};
    std::string fastest_pace_;
};

}  // namespace Kornbel
