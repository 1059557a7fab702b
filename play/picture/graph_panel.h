// The graph panel: the scene's figures over the last minute of simulated
// time as small plots stacked over one time axis, each with its axes, tick
// labels, unit and legend, drawn through FrameDraw.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "play/lab/lab.h"
#include "play/picture/frame_draw.h"
#include "play/picture/table_place.h"

namespace Kornbel {

// A figure the graph plots: plotting another is one more row of kGraphSeries.
struct GraphSeries {
    std::string_view name;  // in its plot's legend
    // The title of the plot it is drawn in: the rows naming one plot share
    // it, and the plots stack in the order they are first named.
    std::string_view plot;
    // Of the plot's y axis, the same for every row of a plot; empty for a
    // count.
    std::string_view unit;
    Rgba colour;
    // A dash, a gap, a dash and a gap in logical pixels; all 0 for a solid
    // line. With the legend, the dashes tell the lines of a plot apart
    // without their colours.
    std::array<double, 4> dashes{};
    double (*value)(const SeriesSample&) = nullptr;
};

// Colours from Okabe and Ito's palette, told apart with each kind of colour
// blindness.
inline constexpr std::array kGraphSeries = {
    GraphSeries{"total",
                "energy",
                "mass·length²/s²",
                {0, 0, 0, 255},
                {},
                [](const SeriesSample& s) { return s.energy.Total(); }},
    GraphSeries{"gravity",
                "energy",
                "mass·length²/s²",
                {0, 114, 178, 255},
                {6, 3, 6, 3},
                [](const SeriesSample& s) { return s.energy.gravity; }},
    GraphSeries{"translation",
                "energy",
                "mass·length²/s²",
                {213, 94, 0, 255},
                {3, 2, 3, 2},
                [](const SeriesSample& s) { return s.energy.translation; }},
    GraphSeries{"rotation",
                "energy",
                "mass·length²/s²",
                {0, 158, 115, 255},
                {1.5, 2, 1.5, 2},
                [](const SeriesSample& s) { return s.energy.rotation; }},
    GraphSeries{"springs",
                "energy",
                "mass·length²/s²",
                {204, 121, 167, 255},
                {6, 2, 1.5, 2},
                [](const SeriesSample& s) { return s.energy.springs; }},
    // The energy ledger since the last reset or opened file: what left and
    // entered, and the energy with both undone, which stays level as far as
    // the ledger closes.
    GraphSeries{"taken out",
                "energy ledger",
                "mass·length²/s²",
                {213, 94, 0, 255},
                {6, 3, 6, 3},
                [](const SeriesSample& s) { return s.ledger.TakenOut(); }},
    GraphSeries{"put in",
                "energy ledger",
                "mass·length²/s²",
                {0, 114, 178, 255},
                {3, 2, 3, 2},
                [](const SeriesSample& s) { return s.ledger.PutIn(); }},
    GraphSeries{"balance",
                "energy ledger",
                "mass·length²/s²",
                {0, 0, 0, 255},
                {},
                [](const SeriesSample& s) { return s.Balance(); }},
    GraphSeries{"contacts",
                "contacts",
                "",
                {0, 114, 178, 255},
                {},
                [](const SeriesSample& s) { return static_cast<double>(s.contacts); }},
    GraphSeries{"coordination",
                "coordination",
                "contacts per disc",
                {0, 158, 115, 255},
                {},
                [](const SeriesSample& s) { return s.coordination; }},
    GraphSeries{"largest contact force",
                "largest contact force",
                "mass·length/s²",
                {213, 94, 0, 255},
                {},
                [](const SeriesSample& s) { return s.largest_normal; }},
};

// An axis from `low` to `high` with a tick every `step` from `low`; its
// tick labels are in units of 10^exponent.
struct GraphAxis {
    double low = 0;
    double high = 1;
    double step = 1;
    int exponent = 0;
    int decimals = 0;  // of a tick label
};

// The axis of values from `least` to `most` (finite, least <= most),
// reaching down to 0 from positive values and up to 0 from negative ones:
// its ends lie on whole steps of 1, 2 or 5 times a power of ten, at most
// `intervals` steps apart (at least 2, which values on both sides of 0 need).
GraphAxis NiceAxis(double least, double most, int intervals);

// A tick's label: `value` in the axis's units of 10^exponent.
std::string TickText(const GraphAxis& axis, double value);

struct GraphPlot {
    std::string_view title;
    std::string_view unit;
    PictureRect area;  // where its lines go, device pixels
    GraphAxis y;
    std::vector<std::size_t> series;  // its rows of kGraphSeries
};

struct GraphLayout {
    PictureRect panel;
    double ratio = 1;  // device pixels per logical pixel
    // The time axis, s: the last kSpan seconds, from the first sample while
    // there are fewer.
    double time_from = 0;
    double time_to = SeriesLog::kSpan;
    double time_step = 10;  // between the time ticks, s
    std::vector<GraphPlot> plots;
};

// The panel's size at `ratio` device pixels per logical pixel.
PictureExtent GraphPanelSize(double ratio);

// The panel with its top-left corner at `corner`, its axes fitted to
// `samples` (none: a time axis of the first minute and y axes of 0 to 1).
// Values that are not finite are left out.
GraphLayout LayOutGraph(const std::deque<SeriesSample>& samples, PicturePoint corner, double ratio);

// Draws the panel: its background, each plot's title, grid, axes, tick
// labels, lines and legend, and the time axis's labels under the lowest
// plot. A value that is not finite breaks its line.
void DrawGraph(FrameDraw& draw, const GraphLayout& layout, const std::deque<SeriesSample>& samples);

}  // namespace Kornbel
