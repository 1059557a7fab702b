// The info panel's figures and the rows it shows them in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/element_store.h"
#include "play/lab/lab.h"
#include "play/picture/frame_draw.h"
#include "play/time/time.h"

namespace Kornbel {

struct InfoFigures {
    SceneCounts scene;
    std::int64_t burst_since_reset = 0;
    Pace pace = Pace::kFastest;
    FrameRates rates;
    bool running = false;                            // while stopped, no rate is shown
    double simulated_time = 0;                       // s since load or the last reset
    std::array<int, FrameSchedule::kKinds> kinds{};  // discs of each kind
    ContactFigures contacts;
};

std::vector<TextRow> InfoRows(const InfoFigures& figures);

// A kind's name, its colour ("green"); empty for no kind.
std::string_view KindColour(int kind);

// "12: 3 green, 2 red, 7 purple", the kinds by their colours, none left out
// but those with no disc.
std::string DiscsText(int discs, const std::array<int, FrameSchedule::kKinds>& kinds);

}  // namespace Kornbel
