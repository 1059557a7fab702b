// The graph panel: its plots and axes, the scaling of a known series, and
// every call it makes within its panel and finite, whatever the samples.
#include "play/picture/graph_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace Kornbel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every call of a panel's drawing.
class GraphRecorder : public FrameDraw {
public:
    struct Polyline {
        std::vector<PicturePoint> points;
        Rgba colour;
        Dashes dashes;
    };
    struct Text {
        std::string text;
        PicturePoint at;
        double size;
        Align align;
    };

    void Clear(Rgba) override { ADD_FAILURE() << "the panel clears the picture"; }
    void DrawSolidDisc(const SolidDisc&) override { ADD_FAILURE() << "a disc"; }
    void DrawSegments(std::span<const Segment> s, Lines) override {
        segments.insert(segments.end(), s.begin(), s.end());
    }
    void DrawTranslucentDisc(PicturePoint, double, Rgba) override { ADD_FAILURE() << "a blast"; }
    void DrawCircle(PicturePoint, double, double, Rgba) override { ADD_FAILURE() << "a circle"; }
    void DrawTextTable(std::span<const TextRow>, PicturePoint) override {
        ADD_FAILURE() << "a table";
    }
    PictureExtent MeasureTextTable(std::span<const TextRow>) override { return {}; }
    void FillRectangle(PicturePoint corner, PictureExtent size, Rgba) override {
        rectangles.push_back({corner, size});
    }
    void DrawPolyline(std::span<const PicturePoint> points, double width, Rgba colour,
                      const Dashes& dashes) override {
        EXPECT_GE(points.size(), 2u);
        EXPECT_GT(width, 0);
        polylines.push_back({{points.begin(), points.end()}, colour, dashes});
    }
    void DrawLabel(const Label& label) override {
        labels.push_back({std::string(label.text), label.at, label.size, label.align});
    }

    std::vector<PictureRect> rectangles;
    std::vector<Segment> segments;
    std::vector<Polyline> polylines;
    std::vector<Text> labels;
};

// Characters of UTF-8 `text`.
double Characters(const std::string& text) {
    return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A sample a frame (0.05 s) from `from` for `frames` frames, its figures
// made by `fill` from the sample's time.
std::deque<SeriesSample> Samples(double from, int frames,
                                 const std::function<void(SeriesSample&)>& fill) {
    std::deque<SeriesSample> samples;
    for (int k = 0; k < frames; ++k) {
        SeriesSample s;
        s.tick = k + 1;
        s.time = from + 0.05 * (k + 1);
        fill(s);
        samples.push_back(s);
    }
    return samples;
}

bool Within(const PictureRect& rect, PicturePoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= rect.corner.x &&
           p.x <= rect.corner.x + rect.size.width && p.y >= rect.corner.y &&
           p.y <= rect.corner.y + rect.size.height;
}

const GraphPlot& PlotTitled(const GraphLayout& layout, std::string_view title) {
    for (const GraphPlot& plot : layout.plots) {
        if (plot.title == title) return plot;
    }
    ADD_FAILURE() << "no plot " << title;
    return layout.plots.front();
}

// The plots stack inside the panel in the table's order, one per title with
// every row naming it, all over the same minute of time, and each row's
// unit is its plot's.
TEST(GraphPanel, PlotsStackInsideThePanel) {
    for (const double ratio : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const PicturePoint corner{17 * ratio, 40 * ratio};
        const GraphLayout layout = LayOutGraph({}, corner, ratio);
        EXPECT_EQ(layout.panel.corner.x, corner.x);
        EXPECT_EQ(layout.panel.corner.y, corner.y);
        EXPECT_EQ(layout.panel.size, GraphPanelSize(ratio));
        // A panel of the same logical size at every ratio, on whole pixels.
        EXPECT_NEAR(layout.panel.size.width / ratio, GraphPanelSize(1).width, 1);
        EXPECT_EQ(layout.panel.size.width, std::round(layout.panel.size.width));

        std::set<std::size_t> rows;
        double below = layout.panel.corner.y;
        for (const GraphPlot& plot : layout.plots) {
            SCOPED_TRACE(plot.title);
            EXPECT_TRUE(Within(layout.panel, plot.area.corner));
            EXPECT_TRUE(Within(layout.panel, {plot.area.corner.x + plot.area.size.width,
                                              plot.area.corner.y + plot.area.size.height}));
            EXPECT_GT(plot.area.corner.y, below);
            below = plot.area.corner.y + plot.area.size.height;
            EXPECT_EQ(plot.area.corner.x, layout.plots.front().area.corner.x);
            EXPECT_EQ(plot.area.size.width, layout.plots.front().area.size.width);
            for (const std::size_t i : plot.series) {
                EXPECT_EQ(kGraphSeries[i].plot, plot.title);
                EXPECT_EQ(kGraphSeries[i].unit, plot.unit);
                EXPECT_TRUE(rows.insert(i).second);
            }
            EXPECT_TRUE(std::is_sorted(plot.series.begin(), plot.series.end()));
        }
        EXPECT_EQ(rows.size(), kGraphSeries.size());
        EXPECT_EQ(layout.time_from, 0);
        EXPECT_EQ(layout.time_to, SeriesLog::kSpan);
    }
}

// Axes end on whole steps of 1, 2 or 5 times a power of ten, hold the values
// and 0, take no more steps than asked, and none fewer would do with the
// next smaller step; labels are in thousands' powers, never "-0".
TEST(GraphPanel, AxesEndOnWholeStepsAroundTheValues) {
    const struct {
        double least, most;
        int intervals;
        double low, high, step;
        int exponent;
        std::vector<std::string> labels;
    } cases[] = {
        {0, 95, 4, 0, 100, 50, 0, {"0", "50", "100"}},
        {12, 95, 4, 0, 100, 50, 0, {"0", "50", "100"}},
        {0, 2.3e8, 4, 0, 3e8, 1e8, 6, {"0", "100", "200", "300"}},
        {-3, 7, 2, -10, 10, 10, 0, {"-10", "0", "10"}},
        {0, 0, 2, 0, 1, 0.5, 0, {"0.0", "0.5", "1.0"}},
        {2.5, 4.25, 2, 0, 5, 5, 0, {"0", "5"}},
        {0, 4.25, 4, 0, 6, 2, 0, {"0", "2", "4", "6"}},
        {0, 1.2e5, 2, 0, 2e5, 1e5, 3, {"0", "100", "200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.most);
        const GraphAxis axis = NiceAxis(c.least, c.most, c.intervals);
        EXPECT_EQ(axis.low, c.low);
        EXPECT_EQ(axis.high, c.high);
        EXPECT_EQ(axis.step, c.step);
        EXPECT_EQ(axis.exponent, c.exponent);
        std::vector<std::string> labels;
        const long steps = std::lround((axis.high - axis.low) / axis.step);
        for (long k = 0; k <= steps; ++k)
            labels.push_back(TickText(axis, axis.low + k * axis.step));
        EXPECT_EQ(labels, c.labels);
    }
    // Any span: a whole number of steps within the bound, around the values.
    for (const double most : {1e-9, 0.3, 1.0, 7.0, 123.0, 4.5e6, 9.9e99, 1e308}) {
        for (const int intervals : {2, 3, 4}) {
            const GraphAxis axis = NiceAxis(-most / 3, most, intervals);
            SCOPED_TRACE(most);
            EXPECT_LE(axis.low, -most / 3);
            EXPECT_GE(axis.high, most);
            const double steps = axis.high / axis.step - axis.low / axis.step;
            EXPECT_NEAR(steps, std::round(steps), 1e-9);
            EXPECT_LE(std::round(steps), intervals);
            EXPECT_GE(std::round(steps), 1);
        }
    }
    // At the ends of the doubles the axis is the values' own range.
    const GraphAxis widest = NiceAxis(-1.7e308, 1.7e308, 2);
    EXPECT_TRUE(std::isfinite(widest.low) && std::isfinite(widest.high) &&
                std::isfinite(widest.step));
    EXPECT_LE(widest.low, -1.7e308);
    EXPECT_GE(widest.high, 1.7e308);
}

// A known series lands where its axes say: a coordination growing by 0.1 a
// second from 30 s on, over more than a minute, shows its last minute
// between the bottom of its axis at 0 and the top at the axis's end.
TEST(GraphPanel, KnownSeriesIsScaledOntoItsAxes) {
    for (const double ratio : {1.0, 2.5}) {
        SCOPED_TRACE(ratio);
        const std::deque<SeriesSample> samples =
            Samples(30, 1600, [](SeriesSample& s) { s.coordination = s.time / 10; });
        const GraphLayout layout = LayOutGraph(samples, {0, 0}, ratio);
        EXPECT_DOUBLE_EQ(layout.time_to, samples.back().time);
        EXPECT_DOUBLE_EQ(layout.time_from, samples.back().time - 60);
        const GraphPlot& plot = PlotTitled(layout, "coordination");
        EXPECT_EQ(plot.y.low, 0);
        EXPECT_GE(plot.y.high, samples.back().time / 10);
        EXPECT_LE(plot.y.high, 2 * samples.back().time / 10);

        GraphRecorder r;
        DrawGraph(r, layout, samples);
        const PictureRect& area = plot.area;
        const double bottom = area.corner.y + area.size.height;
        std::size_t points = 0;
        double leftmost = kInf;
        double rightmost = -kInf;
        for (const auto& line : r.polylines) {
            if (!Within(area, line.points.front())) continue;
            for (const PicturePoint& p : line.points) {
                ASSERT_TRUE(Within(area, p));
                const double t = layout.time_from + (p.x - area.corner.x) / area.size.width * 60;
                const double value = (bottom - p.y) / area.size.height * plot.y.high;
                // Within a pixel column's spread of time.
                EXPECT_NEAR(value, t / 10, 6 / area.size.width + 1e-9) << t;
                leftmost = std::min(leftmost, p.x);
                rightmost = std::max(rightmost, p.x);
                ++points;
            }
        }
        EXPECT_GT(points, area.size.width);  // a point or two a pixel column
        EXPECT_LE(points, 2 * area.size.width + 2);
        EXPECT_NEAR(leftmost, area.corner.x, 1);
        EXPECT_NEAR(rightmost, area.corner.x + area.size.width, 1e-9);
    }
}

// Whatever the samples (none, one, a minute of settling, values not finite
// or at the ends of the doubles, negative, times far on), the panel's calls
// stay within it and finite, with its title, its axes' labels and a legend
// entry for each line of a plot of several.
TEST(GraphPanel, EveryCallStaysInsideThePanelAndFinite) {
    const auto settling = [](SeriesSample& s) {
        s.energy.gravity = 2.2e8 - 1e6 * s.time;
        s.energy.translation = 1e7 * std::exp(-s.time);
        s.energy.rotation = 3e4;
        s.energy.springs = 1e5 * s.time;
        s.contacts = 150;
        s.coordination = 3.2;
        s.largest_normal = 4.1e5;
    };
    const struct {
        const char* name;
        std::deque<SeriesSample> samples;
    } cases[] = {
        {"none", {}},
        {"one", Samples(0, 1, settling)},
        {"a minute of settling", Samples(0, 1200, settling)},
        {"two minutes on, far into the run", Samples(1e5, 2400, settling)},
        {"not finite", Samples(0, 300,
                               [](SeriesSample& s) {
                                   s.energy.gravity = s.tick % 7 == 0 ? kNaN : 5;
                                   s.energy.springs = s.tick % 5 == 0 ? kInf : 1;
                                   s.largest_normal = -kInf;
                                   s.coordination = kNaN;
                               })},
        {"the ends of the doubles", Samples(0, 300,
                                            [](SeriesSample& s) {
                                                s.energy.gravity = s.tick % 2 ? 1.7e308 : -1.7e308;
                                                s.largest_normal = 4.9e-324 * s.tick;
                                                s.contacts = std::numeric_limits<int>::max();
                                            })},
        {"negative", Samples(0, 300,
                             [](SeriesSample& s) {
                                 s.energy.gravity = -1e6 * s.time;
                                 s.coordination = -2;
                             })},
    };
    for (const double ratio : {1.0, 3.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << ratio);
            const GraphLayout layout = LayOutGraph(c.samples, {50, 20}, ratio);
            GraphRecorder r;
            DrawGraph(r, layout, c.samples);
            const PictureRect& panel = layout.panel;
            ASSERT_EQ(r.rectangles.size(), 1u);
            EXPECT_EQ(r.rectangles[0].corner.x, panel.corner.x);
            EXPECT_EQ(r.rectangles[0].size, panel.size);
            for (const Segment& s : r.segments) {
                EXPECT_TRUE(Within(panel, s.from) && Within(panel, s.to));
                EXPECT_TRUE(std::isfinite(s.width));
            }
            for (const auto& line : r.polylines) {
                for (const PicturePoint& p : line.points) EXPECT_TRUE(Within(panel, p));
                for (const double d : line.dashes.lengths) EXPECT_TRUE(std::isfinite(d));
            }
            std::set<std::string> texts;
            for (const auto& label : r.labels) {
                SCOPED_TRACE(label.text);
                EXPECT_TRUE(Within(panel, label.at));
                // Its text's extent at a generous advance of 0.6 of the font's size.
                const double width = Characters(label.text) * 0.6 * label.size;
                const double start = label.align == Align::kLeft     ? label.at.x
                                     : label.align == Align::kCentre ? label.at.x - width / 2
                                                                     : label.at.x - width;
                EXPECT_GE(start, panel.corner.x);
                EXPECT_LE(start + width, panel.corner.x + panel.size.width);
                EXPECT_GE(label.at.y - label.size, panel.corner.y);
                texts.insert(label.text);
            }
            for (const GraphPlot& plot : layout.plots) {
                const auto titled = std::find_if(texts.begin(), texts.end(), [&](const auto& t) {
                    return t.starts_with(plot.title);
                });
                EXPECT_NE(titled, texts.end()) << plot.title;
                if (plot.series.size() < 2) continue;
                for (const std::size_t i : plot.series) {
                    EXPECT_TRUE(texts.contains(std::string(kGraphSeries[i].name)));
                }
            }
            EXPECT_TRUE(texts.contains("time, s"));
            if (c.samples.size() < 2) {
                // Only the legends' pieces of line: no series has two points.
                std::size_t legend_lines = 0;
                for (const GraphPlot& plot : layout.plots) {
                    if (plot.series.size() >= 2) legend_lines += plot.series.size();
                }
                EXPECT_EQ(r.polylines.size(), legend_lines) << "the legends' pieces of line";
            }
        }
    }
}

// The lines of one plot differ by more than colour: no two share a dash
// pattern, and no two share a colour either.
TEST(GraphPanel, LinesOfAPlotDifferByDashesAndColour) {
    const GraphLayout layout = LayOutGraph({}, {0, 0}, 1);
    for (const GraphPlot& plot : layout.plots) {
        std::set<std::array<double, 4>> dashes;
        std::set<std::array<int, 3>> colours;
        for (const std::size_t i : plot.series) {
            const GraphSeries& row = kGraphSeries[i];
            EXPECT_TRUE(dashes.insert(row.dashes).second) << row.name;
            EXPECT_TRUE(colours.insert({row.colour.r, row.colour.g, row.colour.b}).second)
                << row.name;
        }
    }
}

}  // namespace
}  // namespace Kornbel
