#include "play/picture/graph_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace Kornbel {
namespace {

// The panel's layout, logical pixels.
constexpr double kPadding = 5;  // around the plots
constexpr double kFont = 10;    // the labels' font
constexpr double kLine = 12;    // the time labels' row, and the least room of a y tick
// A plot's title row: the title's baseline lies kTitleDrop above the plot,
// clear of the label of the plot's top tick.
constexpr double kTitleLine = 15;
constexpr double kTitleDrop = 5.5;
constexpr double kCharWidth = 6;                 // at least a character's mean advance at kFont
constexpr double kTickColumn = 30;               // the y tick labels, left of the axis
constexpr double kTickGap = 3;                   // between a tick label and its axis
constexpr double kPlotWidth = 130;               // a minute of time
constexpr double kPlotHeight = 28;               // a plot of one line
constexpr double kPlotGap = 4;                   // under a plot
constexpr double kLegendGap = 5;                 // between a plot and its legend
constexpr double kLegendLine = 11;               // a legend entry's row
constexpr double kSampleLength = 14;             // a legend entry's piece of line
constexpr double kSampleGap = 3;                 // between the piece of line and the name
constexpr double kLegendText = 11 * kCharWidth;  // "translation"
constexpr double kLineWidth = 1.5;
constexpr double kGridWidth = 1;
// A label's baseline lies this many font sizes below the middle of its row.
constexpr double kBaselineDrop = 0.35;

constexpr Rgba kPanel{255, 255, 255, 220};
constexpr Rgba kInk{0, 0, 0, 255};
constexpr Rgba kGrid{215, 215, 215, 255};

// Time ticks are whole multiples of one of these, s: the first whose labels
// fit between the ticks.
constexpr std::array kTimeSteps = {10.0, 20.0, 30.0, 60.0};

constexpr double kLegendWidth = kLegendGap + kSampleLength + kSampleGap + kLegendText;
constexpr double kPanelWidth = kPadding + kTickColumn + kPlotWidth + kLegendWidth + kPadding;

// The plots in the order they are first named, each with its rows.
struct PlotRows {
    std::string_view title;
    std::string_view unit;
    std::vector<std::size_t> series;
};

std::vector<PlotRows> PlotsOfTable() {
    std::vector<PlotRows> plots;
    for (std::size_t i = 0; i < kGraphSeries.size(); ++i) {
        const GraphSeries& row = kGraphSeries[i];
        auto plot = std::find_if(plots.begin(), plots.end(),
                                 [&](const PlotRows& p) { return p.title == row.plot; });
        if (plot == plots.end()) plot = plots.insert(plots.end(), {row.plot, row.unit, {}});
        plot->series.push_back(i);
    }
    return plots;
}

// A plot's height, logical pixels: room for its legend's entries.
double PlotHeight(const PlotRows& plot) {
    return plot.series.size() > 1 ? kLegendLine * static_cast<double>(plot.series.size())
                                  : kPlotHeight;
}

double PanelHeight() {
    double height = kPadding + kLine + kPadding;  // the time labels' row under the plots
    for (const PlotRows& plot : PlotsOfTable()) height += kTitleLine + PlotHeight(plot) + kPlotGap;
    return height;
}

// The power of ten of a tick label's units: 1 for values from 0.01 to
// 10 000, otherwise a power of a thousand that leaves at most three digits
// before the point.
int LabelExponent(double largest) {
    if (largest == 0 || (largest >= 1e-2 && largest < 1e4)) return 0;
    return 3 * static_cast<int>(std::floor(std::log10(largest) / 3));
}

// 10^n for the exponents of doubles, exact for whole powers a double holds.
double PowerOfTen(int n) { return std::pow(10.0, n); }

// The fraction of the way from `low` to `high` at `value`, halved first so
// that no difference of finite doubles overflows.
double Fraction(double value, double low, double high) {
    return (value / 2 - low / 2) / (high / 2 - low / 2);
}

// "10⁶": the superscript digits and minus of n.
std::string PowerText(int n) {
    static constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴",
                                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string digits;
    for (unsigned rest = static_cast<unsigned>(std::abs(n)); digits.empty() || rest > 0;
         rest /= 10) {
        digits.insert(0, kDigits[rest % 10]);
    }
    return "10" + std::string(n < 0 ? "⁻" : "") + digits;
}

// The whole seconds of `t` as text.
std::string SecondsText(double t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", t);
    return text;
}

std::string PlotTitle(const GraphPlot& plot) {
    std::string title(plot.title);
    if (plot.y.exponent != 0 || !plot.unit.empty()) title += ", ";
    if (plot.y.exponent != 0) title += PowerText(plot.y.exponent) + " ";
    title += plot.unit;
    return title;
}

// Samples' lines in a plot: one polyline per unbroken run of finite values,
// at most two points (the least and the largest value) per device pixel
// column, in the order they came.
class LineBuilder {
public:
    LineBuilder(FrameDraw& draw, const GraphSeries& row, double width, const Dashes& dashes)
        : draw_(draw), row_(row), width_(width), dashes_(dashes) {}

    void Add(PicturePoint p) {
        const double column = std::floor(p.x);
        if (!column_points_.empty() && column != column_) FlushColumn();
        column_ = column;
        column_points_.push_back(p);
    }
    // A value not finite: the line so far ends.
    void Break() {
        FlushColumn();
        if (points_.size() >= 2) draw_.DrawPolyline(points_, width_, row_.colour, dashes_);
        points_.clear();
    }

private:
    void FlushColumn() {
        if (column_points_.empty()) return;
        const auto [least, most] = std::minmax_element(
            column_points_.begin(), column_points_.end(),
            [](const PicturePoint& a, const PicturePoint& b) { return a.y < b.y; });
        const bool least_first = least < most;
        points_.push_back(least_first ? *least : *most);
        if (least != most) points_.push_back(least_first ? *most : *least);
        column_points_.clear();
    }

    FrameDraw& draw_;
    const GraphSeries& row_;
    double width_;
    Dashes dashes_;
    double column_ = 0;
    std::vector<PicturePoint> column_points_;
    std::vector<PicturePoint> points_;
};

Dashes DeviceDashes(const std::array<double, 4>& logical, double ratio) {
    Dashes dashes;
    for (std::size_t i = 0; i < logical.size(); ++i) dashes.lengths[i] = logical[i] * ratio;
    return dashes;
}

// A label whose row is centred on `middle_y`.
Label LabelAt(std::string_view text, double x, double middle_y, Align align, double ratio) {
    return {text, {x, middle_y + kBaselineDrop * kFont * ratio}, kFont * ratio, align, kInk};
}

}  // namespace

GraphAxis NiceAxis(double least, double most, int intervals) {
    intervals = std::max(intervals, 2);
    least = std::min(least, 0.0);
    most = std::max(most, 0.0);
    GraphAxis axis;
    // Halved values keep the span finite; all 0 (or within rounding of it)
    // is shown from 0 to 1.
    if (most / 2 - least / 2 < 1e-300) most = 1;
    const double span = most / 2 - least / 2;
    // The smallest step of 1, 2 or 5 times a power of ten giving at most
    // `intervals` steps.
    int power = static_cast<int>(std::floor(std::log10(span) + std::log10(2.0 / intervals)));
    for (;; ++power) {
        for (const int mantissa : {1, 2, 5}) {
            const double step = mantissa * PowerOfTen(power);
            const double low = std::floor(least / step) * step;
            const double high = std::ceil(most / step) * step;
            if (!std::isfinite(low) || !std::isfinite(high)) continue;
            if (std::round(high / step - low / step) <= intervals) {
                axis.low = low;
                axis.high = high;
                axis.step = step;
                axis.exponent = LabelExponent(std::max(std::abs(low), std::abs(high)));
                axis.decimals = std::max(0, axis.exponent - power);
                return axis;
            }
        }
        if (power > std::numeric_limits<double>::max_exponent10) break;
    }
    // Values near the largest double: the axis is their range itself.
    axis.low = least;
    axis.high = most;
    axis.step = most / 2 - least / 2;
    axis.exponent = LabelExponent(std::max(std::abs(least), std::abs(most)));
    axis.decimals = 0;
    return axis;
}

std::string TickText(const GraphAxis& axis, double value) {
    double shown = value / PowerOfTen(axis.exponent);
    // Within half a step of 0 is 0, never "-0".
    if (std::abs(value) < axis.step / 2) shown = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", axis.decimals, shown);
    return text;
}

PictureExtent GraphPanelSize(double ratio) {
    return {std::round(kPanelWidth * ratio), std::round(PanelHeight() * ratio)};
}

GraphLayout LayOutGraph(const std::deque<SeriesSample>& samples, PicturePoint corner,
                        double ratio) {
    GraphLayout layout;
    layout.ratio = ratio;
    layout.panel = {corner, GraphPanelSize(ratio)};
    if (!samples.empty()) {
        const double to = std::max(samples.back().time, samples.front().time + SeriesLog::kSpan);
        if (std::isfinite(to)) {
            layout.time_to = to;
            layout.time_from = to - SeriesLog::kSpan;
        }
    }
    // The widest time label fits between two ticks.
    const double per_second = kPlotWidth / SeriesLog::kSpan;
    const double label_width =
        static_cast<double>(SecondsText(-std::abs(layout.time_to)).size() + 1) * kCharWidth;
    layout.time_step = kTimeSteps.back();
    for (const double step : kTimeSteps) {
        if (step * per_second >= label_width) {
            layout.time_step = step;
            break;
        }
    }

    const auto device = [&](double logical) { return std::round(logical * ratio); };
    double top = corner.y + device(kPadding);
    const double left = corner.x + device(kPadding + kTickColumn);
    for (const PlotRows& rows : PlotsOfTable()) {
        GraphPlot plot{rows.title, rows.unit, {}, {}, rows.series};
        const double height = PlotHeight(rows);
        plot.area = {{left, top + device(kTitleLine)}, {device(kPlotWidth), device(height)}};
        top += device(kTitleLine + height + kPlotGap);
        double least = std::numeric_limits<double>::infinity();
        double most = -least;
        for (const std::size_t i : rows.series) {
            for (const SeriesSample& sample : samples) {
                const double value = kGraphSeries[i].value(sample);
                if (sample.time < layout.time_from || !std::isfinite(value)) continue;
                least = std::min(least, value);
                most = std::max(most, value);
            }
        }
        if (least > most) least = most = 0;
        plot.y = NiceAxis(least, most, static_cast<int>(height / kLine));
        layout.plots.push_back(std::move(plot));
    }
    return layout;
}

void DrawGraph(FrameDraw& draw, const GraphLayout& layout,
               const std::deque<SeriesSample>& samples) {
    const double ratio = layout.ratio;
    const PictureRect& panel = layout.panel;
    draw.FillRectangle(panel.corner, panel.size, kPanel);
    const double grid_width = std::round(kGridWidth * ratio);
    const double first_tick = std::ceil(layout.time_from / layout.time_step) * layout.time_step;
    const int time_ticks =
        static_cast<int>(std::floor((layout.time_to - first_tick) / layout.time_step));
    const auto time_tick = [&](int k) { return first_tick + k * layout.time_step; };
    const auto time_x = [&](const PictureRect& area, double t) {
        return area.corner.x + std::clamp(Fraction(t, layout.time_from, layout.time_to), 0.0, 1.0) *
                                   area.size.width;
    };

    std::vector<Segment> grid;
    std::vector<Segment> axes;
    for (const GraphPlot& plot : layout.plots) {
        const PictureRect& area = plot.area;
        const double bottom = area.corner.y + area.size.height;
        const double right = area.corner.x + area.size.width;
        const auto value_y = [&](double value) {
            return bottom - std::clamp(Fraction(value, plot.y.low, plot.y.high), 0.0, 1.0) *
                                area.size.height;
        };
        const std::string title = PlotTitle(plot);
        draw.DrawLabel(LabelAt(title, panel.corner.x + std::round(kPadding * ratio),
                               area.corner.y - (kTitleDrop + kBaselineDrop * kFont) * ratio,
                               Align::kLeft, ratio));

        // The grid and the y axis's tick labels.
        grid.clear();
        const int ticks =
            static_cast<int>(std::round((plot.y.high / 2 - plot.y.low / 2) / (plot.y.step / 2)));
        for (int k = 0; k <= ticks; ++k) {
            const double value = (plot.y.low / 2 + k * (plot.y.step / 2)) * 2;
            const double y = std::round(value_y(value));
            if (k > 0) grid.push_back({{area.corner.x, y}, {right, y}, grid_width, kGrid});
            const std::string text = TickText(plot.y, value);
            draw.DrawLabel(
                LabelAt(text, area.corner.x - kTickGap * ratio, y, Align::kRight, ratio));
        }
        for (int k = 0; k <= time_ticks; ++k) {
            const double x = std::round(time_x(area, time_tick(k)));
            grid.push_back({{x, area.corner.y}, {x, bottom}, grid_width, kGrid});
        }
        draw.DrawSegments(grid, Lines::kCrisp);
        axes = {{{area.corner.x, area.corner.y}, {area.corner.x, bottom}, grid_width, kInk},
                {{area.corner.x, bottom}, {right, bottom}, grid_width, kInk}};
        draw.DrawSegments(axes, Lines::kCrisp);

        // The lines, and the legend of a plot of several.
        for (std::size_t n = 0; n < plot.series.size(); ++n) {
            const GraphSeries& row = kGraphSeries[plot.series[n]];
            const Dashes dashes = DeviceDashes(row.dashes, ratio);
            LineBuilder line(draw, row, kLineWidth * ratio, dashes);
            for (const SeriesSample& sample : samples) {
                if (sample.time < layout.time_from) continue;  // before the time axis
                const double value = row.value(sample);
                if (std::isfinite(value) && std::isfinite(sample.time)) {
                    line.Add({time_x(area, sample.time), value_y(value)});
                } else {
                    line.Break();
                }
            }
            line.Break();
            if (plot.series.size() < 2) continue;
            const double x = right + kLegendGap * ratio;
            const double y = area.corner.y + (static_cast<double>(n) + 0.5) * kLegendLine * ratio;
            const std::array<PicturePoint, 2> sample = {{{x, y}, {x + kSampleLength * ratio, y}}};
            draw.DrawPolyline(sample, kLineWidth * ratio, row.colour, dashes);
            draw.DrawLabel(LabelAt(row.name, x + (kSampleLength + kSampleGap) * ratio, y,
                                   Align::kLeft, ratio));
        }
    }

    // The time labels under the lowest plot, and the axis's name.
    if (layout.plots.empty()) return;
    const PictureRect& lowest = layout.plots.back().area;
    const double y = lowest.corner.y + lowest.size.height + (kPlotGap + kLine / 2) * ratio;
    for (int k = 0; k <= time_ticks; ++k) {
        const std::string text = SecondsText(time_tick(k));
        draw.DrawLabel(LabelAt(text, time_x(lowest, time_tick(k)), y, Align::kCentre, ratio));
    }
    const double name_x =
        lowest.corner.x + lowest.size.width + (kLegendGap + kSampleLength + kSampleGap) * ratio;
    draw.DrawLabel(LabelAt("time, s", name_x, y, Align::kLeft, ratio));
}

}  // namespace Kornbel
