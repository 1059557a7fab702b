/*
 * Builds the info panel's label and value rows. It counts the slots in use in the particle, glue
 * and bomb blocks, and formats the pace, frame rate, world speed and time step as text.
 */
#include "info_panel.h"

#include <cstdio>
#include <string>

namespace Kornbel {
namespace {

int CountInUse(const ElementStore& store, int begin, int count) {
    int in_use = 0;
    // Each slot in [begin, begin + count) adds its exists flag, 0 or 1.
    for (int i = begin; i < begin + count; ++i) in_use += store.elements()[i].exists;
    return in_use;
}

const char* PaceText(Pace pace) {
    switch (pace) {
        case Pace::kRealTime:
            return "1x real time";
        case Pace::kThreeTimes:
            return "3x real time";
        case Pace::kTenTimes:
            return "10x real time";
        case Pace::kFastest:
            // kFastest, and any value outside the enum, falls through to the fastest text below.
            break;
    }
    return "fastest (1 ms)";
}

// `value` with `decimals` digits after the point.
std::string Fixed(double value, int decimals) {
    char text[64];
    // The precision comes from `decimals`: Fixed(59.7, 0) gives "60". Output longer than the
    // buffer is cut off by snprintf.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// Discs are counted from slot 0 through pe_n, the whole particle block.
int CountDiscs(const ElementStore& store) { return CountInUse(store, 0, store.pe_n()); }

SceneCounts CountScene(const ElementStore& store) {
    return {CountDiscs(store), CountInUse(store, store.glue_start(), store.glue_n()),
            CountInUse(store, store.bomb_start(), store.bomb_n())};
}

std::vector<TextRow> InfoRows(const InfoFigures& figures) {
    const FrameRates& rates = figures.rates;
    // The rows come in this order, and the left text is their key: panel_rows matches the row
    // "pace" by it.
    return {
        {"discs", std::to_string(figures.scene.discs)},
        {"bonds", std::to_string(figures.scene.bonds)},
        {"blasts", std::to_string(figures.scene.blasts)},
        {"burst since reset", std::to_string(figures.burst_since_reset)},
        {"pace", PaceText(figures.pace)},
        {"frames/s", Fixed(rates.frames_per_second, 0)},
        {"world speed", Fixed(rates.world_speed, 2) + "x real time"},
        {"time step",
         rates.step_microseconds < 0 ? "-" : Fixed(rates.step_microseconds, 1) + " µs"},
    };
}

}  // namespace Kornbel
