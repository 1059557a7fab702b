/*
 * Turns a snapshot of the scene's figures into the info panel's label and value rows. InfoRows
 * builds them in a fixed order, formatting numbers with Fixed and the disc count with DiscsText.
 * DiscsText names each kind through KindColour. While not running, the rate rows read "stopped",
 * and a negative step time shows "-".
 */
#include "play/picture/info_panel.h"

#include <cstdio>
#include <string>

#include "core/blocks.h"

namespace Kornbel {
namespace {

// `value` with `decimals` digits after the point.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::string_view KindColour(int kind) {
    static constexpr std::array<std::string_view, FrameSchedule::kKinds> kColours = {
        "green", "red", "yellow", "blue", "white", "purple"};
    // A kind outside 0 to kKinds−1, such as −1, gives an empty view instead of reading past the
    // array.
    return kind >= 0 && kind < FrameSchedule::kKinds ? kColours[static_cast<std::size_t>(kind)]
                                                     : std::string_view();
}

std::string DiscsText(int discs, const std::array<int, FrameSchedule::kKinds>& kinds) {
    std::string text = std::to_string(discs);
    // The first listed kind follows the total after ": " and later ones after ", ". Kinds with no
    // discs are skipped, so all zeros leaves just the total. For example, 5 discs with kinds {3,
    // 0, 2, 0, 0, 0} gives "5: 3 green, 2 yellow".
    const char* separator = ": ";
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (kinds[k] == 0) continue;
        text += separator + std::to_string(kinds[k]) + " ";
        text += KindColour(static_cast<int>(k));
        separator = ", ";
    }
    return text;
}

std::vector<TextRow> InfoRows(const InfoFigures& figures) {
    const FrameRates& rates = figures.rates;
    // Rates over the last second mean nothing once stopped.
    const auto rate = [&](const std::string& text) {
        return figures.running ? text : std::string("stopped");
    };
    return {
        {"discs", DiscsText(figures.scene.discs, figures.kinds)},
        {"bonds", std::to_string(figures.scene.bonds)},
        {"blasts", std::to_string(figures.scene.blasts)},
        {"burst since reset", std::to_string(figures.burst_since_reset)},
        {"simulated time", Fixed(figures.simulated_time, 2) + " s"},
        {"Δt", Fixed(FrameSchedule::dt * 1000, 0) + " ms, " +
                   std::to_string(FrameSchedule::kStepsPerFrame) + " a frame"},
        {"contacts", std::to_string(figures.contacts.contacts)},
        {"largest contact force", Fixed(figures.contacts.largest_force, 0)},
        {"pace", NamesOf(figures.pace).words},
        {"frames/s", rate(Fixed(rates.frames_per_second, 0))},
        {"world speed", rate(Fixed(rates.world_speed, 2) + "x real time")},
        {"CPU per step",
         rates.step_microseconds < 0 ? "-" : Fixed(rates.step_microseconds, 1) + " µs"},
    };
}

}  // namespace Kornbel
