// What a frame hands to its renderer, recorded call by call.
#include "play/picture/frame_picture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "play/picture/graph_panel.h"

namespace Kornbel {
namespace {

using testing::CoreScene;

// Every call a frame makes, in order.
class Recorder : public FrameDraw {
public:
    struct SegmentCall {
        std::vector<Segment> segments;
        Lines lines;
    };
    struct Blast {
        PicturePoint centre;
        double radius;
        Rgba colour;
    };
    struct Circle {
        PicturePoint centre;
        double radius, width;
    };
    struct Table {
        std::vector<TextRow> rows;
        PicturePoint corner;
    };
    // Tables are 100 logical pixels wide and 10 a row.
    explicit Recorder(double ratio) : ratio_(ratio) {}

    void Clear(Rgba colour) override {
        calls += "clear ";
        background = colour;
    }
    void DrawSolidDisc(const SolidDisc& disc) override {
        calls += "disc ";
        discs.push_back(disc);
    }
    void DrawSegments(std::span<const Segment> s, Lines lines) override {
        calls += lines == Lines::kWalls ? "walls " : lines == Lines::kCrisp ? "lines " : "smooth ";
        segments.push_back({{s.begin(), s.end()}, lines});
    }
    void DrawTranslucentDisc(PicturePoint centre, double radius, Rgba colour) override {
        calls += "blast ";
        blasts.push_back({centre, radius, colour});
    }
    void DrawCircle(PicturePoint centre, double radius, double width, Rgba) override {
        calls += "circle ";
        circles.push_back({centre, radius, width});
    }
    void DrawTextTable(std::span<const TextRow> rows, PicturePoint corner) override {
        calls += "table ";
        tables.push_back({{rows.begin(), rows.end()}, corner});
    }
    PictureExtent MeasureTextTable(std::span<const TextRow> rows) override {
        return {100 * ratio_, 10 * static_cast<double>(rows.size()) * ratio_};
    }
    void FillRectangle(PicturePoint corner, PictureExtent size, Rgba) override {
        calls += "rectangle ";
        rectangles.push_back({corner, size});
    }
    void DrawPolyline(std::span<const PicturePoint>, double, Rgba, const Dashes&) override {
        calls += "polyline ";
    }
    void DrawLabel(const Label&) override { calls += "label "; }

    std::string calls;
    Rgba background{};
    std::vector<SolidDisc> discs;
    std::vector<SegmentCall> segments;
    std::vector<Blast> blasts;
    std::vector<Circle> circles;
    std::vector<Table> tables;
    std::vector<PictureRect> rectangles;

private:
    double ratio_;
};

// A 450 x 450 picture at home zoom: origin at (225, 225), 5 pixels a unit.
class FramePictureTest : public ::testing::Test {
public:
    FramePicture Picture(Overlays overlays = {}) {
        FramePicture picture = SceneOf(scene.store);
        picture.overlays = overlays;
        return picture;
    }
    Recorder Draw(const FramePicture& picture, double ratio = 1) {
        Recorder recorder(ratio);
        const int side = static_cast<int>(450 * ratio);
        FramePainter().Draw(recorder, ViewMapping(PictureSize::OfImage(side, side, ratio), 5),
                            picture);
        return recorder;
    }

    CoreScene scene{12, 4, 4, 4};
};

// The plain picture: white, one disc per disc in use in slot order, the walls
// in one call, one call per bond, and nothing of an overlay that is off,
// though there are forces and blasts to show.
TEST_F(FramePictureTest, PlainFrameShowsDiscsWallsAndBonds) {
    scene.Particle(0, 0, 40, 1).theta = kHalfPi;
    scene.Particle(2, -6, 0, 9);  // no such kind: not filled
    scene.Particle(3, 0, 0, 5);
    scene.Particle(5, 0, 10, 5);
    scene.Wall(0, 0, -45, 0);
    scene.Wall(2, -20, 0, kHalfPi);
    Element& glue = scene.Glue(1);
    glue.exists = true;
    glue.glue_a = 3;
    glue.glue_b = 5;
    glue.glue_angle_a = kHalfPi;   // top of disc 3: (0, 3)
    glue.glue_angle_b = -kHalfPi;  // bottom of disc 5: (0, 7)
    scene.e[3].spring_n[5] = 1e5;
    scene.Bomb(0, 0, 0);

    const Recorder r = Draw(Picture());
    EXPECT_EQ(r.calls, "clear disc disc disc disc walls lines ");
    EXPECT_EQ(r.background, (Rgba{255, 255, 255, 255}));

    ASSERT_EQ(r.discs.size(), 4u);
    // The dropped disc's outline square starts at (210, 10), 30 wide.
    EXPECT_EQ(r.discs[0].centre.x, 225);
    EXPECT_EQ(r.discs[0].centre.y, 25);
    EXPECT_EQ(r.discs[0].radius, 15);
    EXPECT_EQ(r.discs[0].fill, (Rgba{255, 0, 0, 255}));
    EXPECT_NEAR(r.discs[0].mark.x, 225, 1e-6);  // theta pi/2: the mark points up
    EXPECT_NEAR(r.discs[0].mark.y, 10, 1e-6);
    EXPECT_EQ(r.discs[0].line, 3);
    EXPECT_EQ(r.discs[0].ring, 2);
    EXPECT_EQ(r.discs[1].fill.a, 0);
    EXPECT_EQ(r.discs[2].fill, (Rgba{128, 0, 128, 255}));

    // Walls run across the whole view, at least one pixel wide.
    const auto& walls = r.segments[0].segments;
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].from.x, 0);
    EXPECT_EQ(walls[0].to.x, 450);
    EXPECT_EQ(walls[0].from.y, 450);
    EXPECT_EQ(walls[0].width, 1);
    EXPECT_NEAR(walls[1].from.x, 125, 1e-6);
    EXPECT_EQ(walls[1].from.y, 450);
    EXPECT_EQ(walls[1].to.y, 0);

    // The bond joins the two rims, half a unit wide.
    const auto& bond = r.segments[1].segments;
    ASSERT_EQ(bond.size(), 1u);
    EXPECT_NEAR(bond[0].from.y, 225 - 15, 1e-4);
    EXPECT_NEAR(bond[0].to.y, 225 - 35, 1e-4);
    EXPECT_EQ(bond[0].width, 2.5);
    EXPECT_EQ(bond[0].colour, (Rgba{255, 0, 0, 255}));
}

// Each pressing contact is a chain, its core as wide as the force up to a cap
// and at least a pixel, in a black casing of two lines drawn before any core.
TEST_F(FramePictureTest, ForceChainsWidenWithTheForceUpToACap) {
    scene.Particle(0, -6, 0);
    scene.Particle(1, 0, 0);
    scene.Particle(2, 6, 0);
    scene.Particle(3, 0, 6);
    scene.Particle(4, 0, -6);
    scene.Wall(0, 0, -9, 0);
    scene.e[0].spring_n[1] = 200000;  // one unit: 5 pixels
    scene.e[1].spring_n[2] = 1e9;     // far past the cap of two units
    scene.e[1].spring_n[3] = 10;      // a hairline
    scene.e[1].spring_n[4] = -5e5;    // pulling: no chain
    scene.e[4].spring_n[scene.WallSlot(0)] = 200000;
    scene.e[5].spring_n[0] = 1e9;  // slot 5 is not in use

    const Recorder r = Draw(Picture({.force_chains = true}));
    EXPECT_EQ(r.calls,
              "clear disc disc disc disc disc walls lines lines lines lines lines lines table ");
    const auto& casing = r.segments[1].segments;
    EXPECT_EQ(casing.size(), 8u);
    for (const Segment& s : casing) {
        EXPECT_EQ(s.width, 1);
        EXPECT_EQ(s.colour, (Rgba{0, 0, 0, 255}));
    }
    struct Core {
        double width;
        std::size_t chains;
    };
    const Core cores[] = {{1, 1}, {5, 2}, {10, 1}};
    for (std::size_t k = 0; k < std::size(cores); ++k) {
        const auto& lines = r.segments[k + 2].segments;
        SCOPED_TRACE(cores[k].width);
        ASSERT_EQ(lines.size(), cores[k].chains);
        for (const Segment& s : lines) {
            EXPECT_EQ(s.width, cores[k].width);
            EXPECT_EQ(s.colour, (Rgba{0, 255, 255, 255}));
        }
    }
    // The wall chain runs from the centre to the foot on the wall's line.
    const Segment& to_wall = r.segments[3].segments[1];
    EXPECT_EQ(to_wall.from.y, 255);
    EXPECT_EQ(to_wall.to.y, 270);
    EXPECT_EQ(to_wall.to.x, 225);

    // The scale: a level chain of force 200000, as wide as the chains of that
    // force, in its casing, in the bottom-left corner with its label after it.
    EXPECT_EQ(r.segments[5].segments.size(), 2u);
    const Segment& bar = r.segments[6].segments.at(0);
    EXPECT_EQ(bar.width, 5);
    EXPECT_EQ(bar.from.y, bar.to.y);
    EXPECT_EQ(bar.from.x, 4);
    EXPECT_EQ(bar.from.y, 441);
    ASSERT_EQ(r.tables.size(), 1u);
    EXPECT_EQ(r.tables[0].rows, (std::vector<TextRow>{{"force", "200000"}}));
    EXPECT_EQ(r.tables[0].corner.x, bar.to.x + 4);
    EXPECT_EQ(r.tables[0].corner.y, 436);
}

// A blast fades from 150 of 255 when fresh to nothing when spent, drawn only
// with the blast overlay on.
TEST_F(FramePictureTest, BlastsFadeWithTheirLife) {
    const struct {
        int life;
        std::uint8_t alpha;
    } cases[] = {{kBombLife, 150}, {kBombLife / 2, 75}, {1, 1}, {0, 0}, {-3, 0}, {500, 150}};
    for (const auto& c : cases) {
        scene.Bomb(2, 1, 2, 6, c.life);
        const Recorder r = Draw(Picture({.blasts = true}));
        SCOPED_TRACE(c.life);
        ASSERT_EQ(r.blasts.size(), 1u);
        EXPECT_EQ(r.blasts[0].colour, (Rgba{255, 120, 0, c.alpha}));
        EXPECT_EQ(r.blasts[0].centre.x, 230);
        EXPECT_EQ(r.blasts[0].centre.y, 215);
        EXPECT_EQ(r.blasts[0].radius, 30);
    }
}

// The kinds overlay puts a glyph over each disc of a known kind (none, dot,
// bar, cross, ring, triangle), black or white as it stands out from the
// fill, before the walls; bonds turn grey, a colour no kind has. A picked
// disc is ringed dark outside, light inside.
TEST_F(FramePictureTest, KindsOverlayMarksEachKindAndGreysTheBonds) {
    for (int k = 0; k < 6; ++k) scene.Particle(k, -15 + 6 * k, 0, k);
    scene.Particle(6, 0, 20, 9);  // no such kind: no glyph
    Element& glue = scene.Glue(0);
    glue.exists = true;
    glue.glue_a = 0;
    glue.glue_b = 1;

    const Recorder plain = Draw(Picture());
    EXPECT_EQ(plain.calls, "clear disc disc disc disc disc disc disc walls lines ");
    EXPECT_EQ(plain.segments[1].segments.at(0).colour, (Rgba{255, 0, 0, 255}));

    FramePicture picture = Picture({.kinds = true});
    picture.picked = 3;
    const Recorder r = Draw(picture);
    EXPECT_EQ(
        r.calls,
        "clear disc disc disc disc disc disc disc blast circle lines lines walls lines circle "
        "circle ");
    const Rgba black{0, 0, 0, 255}, white{255, 255, 255, 255};
    // Kind 1, red: a black dot.
    ASSERT_EQ(r.blasts.size(), 1u);
    EXPECT_EQ(r.blasts[0].centre.x, 225 - 45);
    EXPECT_EQ(r.blasts[0].colour, black);
    EXPECT_EQ(r.blasts[0].radius, 4.5);
    // Kind 4, white: a ring.
    EXPECT_EQ(r.circles.at(0).centre.x, 225 + 45);
    // Kind 2, yellow: one black bar; kind 3, blue: a white cross of two
    // lines and kind 5, purple: a white triangle of three.
    const auto& dark = r.segments.at(0).segments;
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_EQ(dark[0].colour, black);
    EXPECT_EQ(dark[0].from.y, dark[0].to.y);
    EXPECT_NEAR((dark[0].from.x + dark[0].to.x) / 2, 225 - 15, 1e-9);
    const auto& light = r.segments.at(1).segments;
    ASSERT_EQ(light.size(), 5u);
    for (const Segment& line : light) EXPECT_EQ(line.colour, white);
    EXPECT_EQ(r.segments.at(3).segments.at(0).colour, (Rgba{128, 128, 128, 255}));
    // The pick's ring, around disc 3 (radius 15) 4 pixels out.
    EXPECT_EQ(r.circles.at(1).centre.x, 225 + 15);
    EXPECT_EQ(r.circles.at(1).radius, 20);
    EXPECT_EQ(r.circles.at(2).radius, 18);
}

// Reduced motion: every blast flashes at a fraction of its opacity.
TEST_F(FramePictureTest, SoftFlashesDimEveryBlast) {
    scene.Bomb(0, 1, 2, 6, kBombLife);
    const std::vector<HandBlast> hand = {{{0, 0}, 0}};
    FramePicture picture = Picture({.blasts = true});
    picture.hand_blasts = hand;
    const Recorder full = Draw(picture);
    picture.overlays.soft_flashes = true;
    const Recorder soft = Draw(picture);
    ASSERT_EQ(soft.blasts.size(), 1u);
    EXPECT_LT(soft.blasts[0].colour.a, full.blasts[0].colour.a / 2);
    EXPECT_GT(soft.blasts[0].colour.a, 0);
    EXPECT_EQ(soft.calls, full.calls);
}

// The held disc's mark, the info panel and the help come last, in that
// order, in logical places that do not move with the device pixel ratio:
// the info panel top left, the help where it covers no disc, clear of it.
TEST_F(FramePictureTest, HeldMarkAndTablesComeLast) {
    scene.Particle(1, -2, 4);
    const std::vector<TextRow> info = {{"discs", "1"}};
    const std::vector<TextRow> help = {{"H", "help"}, {"F", "forces"}};
    FramePicture picture = Picture();
    picture.held = HeldDisc{1, {8, -6}};
    picture.info = info;
    picture.help = help;
    for (const double ratio : {1.0, 2.0}) {
        const Recorder r = Draw(picture, ratio);
        SCOPED_TRACE(ratio);
        EXPECT_EQ(r.calls, "clear disc walls smooth circle table table ");
        const Segment& mark = r.segments[1].segments.at(0);
        EXPECT_EQ(mark.from.x, 215 * ratio);
        EXPECT_EQ(mark.from.y, 205 * ratio);
        EXPECT_EQ(mark.to.x, 265 * ratio);
        EXPECT_EQ(mark.to.y, 255 * ratio);
        EXPECT_EQ(mark.width, 1.5 * ratio);
        EXPECT_EQ(r.circles.at(0).centre.x, mark.to.x);
        EXPECT_EQ(r.circles.at(0).radius, 3 * ratio);
        ASSERT_EQ(r.tables.size(), 2u);
        EXPECT_EQ(r.tables[0].rows, info);
        EXPECT_EQ(r.tables[0].corner.x, 0);
        EXPECT_EQ(r.tables[0].corner.y, 0);
        EXPECT_EQ(r.tables[1].rows, help);
        EXPECT_EQ(r.tables[1].corner.x, 350 * ratio);
        EXPECT_EQ(r.tables[1].corner.y, 0);
    }
}

// The graph panel comes between the info panel and the help, a panel of its
// own size where it hides no disc, clear of the info panel; the help then
// keeps clear of both.
TEST_F(FramePictureTest, GraphPanelLiesClearOfTheTablesAndTheDiscs) {
    scene.Particle(1, 35, 35);  // top right
    const std::vector<TextRow> info = {{"discs", "1"}};
    const std::vector<TextRow> help = {{"H", "help"}, {"F", "forces"}};
    const std::deque<SeriesSample> samples;
    FramePicture picture = Picture();
    picture.info = info;
    picture.help = help;
    picture.graph = &samples;
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const Recorder r = Draw(picture, ratio);
        const std::size_t info_at = r.calls.find("table ");
        const std::size_t graph_at = r.calls.find("rectangle ");
        EXPECT_LT(info_at, graph_at);
        EXPECT_EQ(r.calls.rfind("table "), r.calls.size() - 6) << "the help comes last";
        EXPECT_LT(graph_at, r.calls.rfind("table "));
        ASSERT_EQ(r.rectangles.size(), 1u);
        const PictureRect graph = r.rectangles[0];
        EXPECT_EQ(graph.size, GraphPanelSize(ratio));
        const PictureRect info_panel{{0, 0}, {100 * ratio, 10 * ratio}};
        const PictureRect help_panel{r.tables.at(1).corner, {100 * ratio, 20 * ratio}};
        EXPECT_FALSE(graph.Overlaps(info_panel));
        EXPECT_FALSE(help_panel.Overlaps(graph));
        EXPECT_FALSE(help_panel.Overlaps(info_panel));
        const PictureRect disc{{(400 - 15) * ratio, (50 - 15) * ratio}, {30 * ratio, 30 * ratio}};
        EXPECT_FALSE(graph.Overlaps(disc));
        EXPECT_LE(graph.corner.x + graph.size.width, 450 * ratio);
        EXPECT_LE(graph.corner.y + graph.size.height, 450 * ratio);
    }
}

}  // namespace
}  // namespace Kornbel
