/*
 * Counts the elements in use for each kind of the scene and turns those counts, the pace and the
 * frame rates into the rows of the information table.
 */
#include "info_panel.h"

namespace Kornbel {
namespace {

int CountInUse(const ElementStore& store, int begin, int count) {
    int in_use = 0;
    // A bool adds 0 or 1, so only elements whose exists flag is set are counted within [begin,
    // begin + count).
    for (int i = begin; i < begin + count; ++i) in_use += store.elements()[i].exists;
    return in_use;
}

QString PaceText(Pace pace) {
    switch (pace) {
        case Pace::kRealTime:
            return "1x real time";
        case Pace::kThreeTimes:
            return "3x real time";
        case Pace::kTenTimes:
            return "10x real time";
        case Pace::kFastest:
            break;
    }
    // kFastest, and any value not listed above, falls through to this text.
    return "fastest (1 ms)";
}

}  // namespace

// Discs are the first pe_n elements, from index 0; bonds and blasts start at their own offsets in
// the store.
int CountDiscs(const ElementStore& store) { return CountInUse(store, 0, store.pe_n()); }

SceneCounts CountScene(const ElementStore& store) {
    return {CountDiscs(store), CountInUse(store, store.glue_start(), store.glue_n()),
            CountInUse(store, store.bomb_start(), store.bomb_n())};
}

TextRows InfoRows(const InfoFigures& figures) {
    const FrameRates& rates = figures.rates;
    // Frame rates round to whole frames and world speed to two decimals; a negative step time
    // shows as a dash.
    return {
        {"discs", QString::number(figures.scene.discs)},
        {"bonds", QString::number(figures.scene.bonds)},
        {"blasts", QString::number(figures.scene.blasts)},
        {"burst since reset", QString::number(figures.burst_since_reset)},
        {"pace", PaceText(figures.pace)},
        {"frames/s", QString::number(rates.frames_per_second, 'f', 0)},
        {"world speed", QString::number(rates.world_speed, 'f', 2) + "x real time"},
        {"time step", rates.step_microseconds < 0
                          ? QString("-")
                          : QString::number(rates.step_microseconds, 'f', 1) + " µs"},
    };
}

}  // namespace Kornbel
