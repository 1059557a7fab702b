#include "scene_painter.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>

#include "core/element_store.h"
#include "pixel_probe.h"

namespace Kornbel {
namespace {

using namespace Kornbel::testing;

constexpr double kHomeScale = 5.0;  // 450 pixels across 90 units

QImage DrawOnDirtyImage(const Element* elements, int pe_n, int wa_n, int glue_n,
                        double camscale = kHomeScale) {
    QImage image(450, 450, QImage::Format_RGB32);
    image.fill(Qt::blue);  // whatever was there before must go
    ScenePainter().DrawScene(image, elements, pe_n, wa_n, glue_n, 0, camscale);
    return image;
}

// A hand-made array: two particle slots, one wall slot, one glue slot.
class SmallScene : public ::testing::Test {
protected:
    static constexpr int kParticles = 2, kWalls = 1, kGlue = 1;

    Element& Particle(int i, double x, double y, int type, double theta = 0) {
        Element& e = elements[static_cast<std::size_t>(i)];
        e.exists = true;
        e.r = 3;
        e.x = x;
        e.y = y;
        e.type = type;
        e.theta = theta;
        return e;
    }
    Element& Wall(double x, double y, double theta, double r = 0.01) {
        Element& e = elements[kParticles];
        e.exists = true;
        e.r = r;
        e.x = x;
        e.y = y;
        e.theta = theta;
        return e;
    }
    Element& Glue() {
        Element& e = elements[kParticles + kWalls];
        e.exists = true;
        return e;
    }
    QImage Draw() { return DrawOnDirtyImage(elements.data(), kParticles, kWalls, kGlue); }

    std::array<Element, kParticles + kWalls + kGlue> elements{};
};

TEST_F(SmallScene, EmptySceneIsWhite) {
    const QImage image = Draw();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(ColourAt(image, x, y), kWhite);
    }
}

// A disc at the origin, radius 15 px: filled in its type's colour inside,
// a black ring just outside the radius, unfilled for unknown types.
TEST_F(SmallScene, FillsDiscsByTypeInsideABlackRing) {
    const struct {
        int type;
        std::string fill;
    } cases[] = {{0, kGreen}, {1, kRed},    {2, kYellow}, {3, kBlue},
                 {4, kWhite}, {5, kPurple}, {6, kWhite},  {-1, kWhite}};
    for (const auto& c : cases) {
        Particle(0, 0, 0, c.type, std::numbers::pi / 2);  // mark points up
        const QImage image = Draw();
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ColourAt(image, 225, 233), c.fill);
        EXPECT_EQ(ColourAt(image, 212, 225), c.fill);
        EXPECT_EQ(ColourAt(image, 209, 225), kBlack);  // ring, left
        EXPECT_EQ(ColourAt(image, 225, 240), kBlack);  // ring, bottom
        EXPECT_EQ(ColourAt(image, 206, 225), kWhite);  // outside
    }
}

// The mark runs from the centre to the rim at angle theta, counter-clockwise
// on screen as theta grows.
TEST_F(SmallScene, OrientationMarkPointsAtTheta) {
    const struct {
        double theta;
        int mark_x, mark_y;    // on the mark
        int other_x, other_y;  // opposite side, fill only
    } cases[] = {
        {0, 233, 225, 217, 225},
        {std::numbers::pi / 2, 225, 217, 225, 233},
        {std::numbers::pi, 217, 225, 233, 225},
        {3 * std::numbers::pi / 2, 225, 233, 225, 217},
    };
    for (const auto& c : cases) {
        Particle(0, 0, 0, 0, c.theta);
        const QImage image = Draw();
        SCOPED_TRACE(c.theta);
        EXPECT_EQ(ColourAt(image, c.mark_x, c.mark_y), kBlack);
        EXPECT_EQ(ColourAt(image, c.other_x, c.other_y), kGreen);
    }
}

// Walls are drawn as their whole centre line across the view.
TEST_F(SmallScene, WallRunsAcrossTheWholeView) {
    Wall(0, 10, 0);  // horizontal, 50 px above the centre
    EXPECT_EQ(NonBlackInRow(Draw(), 175), 0);

    Wall(-20, 0, std::numbers::pi / 2);  // cos is about 6e-17, not 0
    EXPECT_EQ(NonBlackInColumn(Draw(), 125), 0);

    Wall(0, 0, 0.5 * 3.1415926535);  // the core's side-wall angle
    EXPECT_EQ(NonBlackInColumn(Draw(), 225), 0);

    Wall(0, 0, std::numbers::pi / 4);  // diagonal through the origin
    const QImage diagonal = Draw();
    EXPECT_EQ(ColourAt(diagonal, 325, 125), kBlack);
    EXPECT_EQ(ColourAt(diagonal, 10, 440), kBlack);
    EXPECT_EQ(ColourAt(diagonal, 325, 325), kWhite);
}

// A wall is as thick as 2 r at the current zoom, but never thinner than a
// pixel: the box's walls (r 0.01, 0.1 px at home zoom) must still show.
TEST_F(SmallScene, WallWidthFollowsThicknessDownToOnePixel) {
    Wall(-20, 0, std::numbers::pi / 2, 0.01);
    const QImage thin = Draw();
    EXPECT_EQ(NonBlackInColumn(thin, 125), 0);
    EXPECT_EQ(ColourAt(thin, 124, 225), kWhite);
    EXPECT_EQ(ColourAt(thin, 126, 225), kWhite);

    Wall(-20, 0, std::numbers::pi / 2, 1.0);  // 10 px: x 120 to 130
    const QImage thick = Draw();
    EXPECT_EQ(ColourAt(thick, 121, 225), kBlack);
    EXPECT_EQ(ColourAt(thick, 128, 225), kBlack);
    EXPECT_EQ(ColourAt(thick, 118, 225), kWhite);
    EXPECT_EQ(ColourAt(thick, 131, 225), kWhite);
}

// A bond is a red line, 0.5 units wide, between the anchor points on the two
// rims at full radius; anchor angles count from each particle's rotation.
TEST_F(SmallScene, BondIsRedLineBetweenRimPoints) {
    Particle(0, -6, 0, 0, std::numbers::pi / 2);
    Particle(1, 6, 0, 0, 0);
    Element& glue = Glue();
    glue.glue_a = 0;
    glue.glue_b = 1;
    glue.glue_angle_a = -std::numbers::pi / 2;  // rim point (-3, 0)
    glue.glue_angle_b = std::numbers::pi;       // rim point (3, 0)
    const QImage image = Draw();

    for (int x : {213, 225, 237}) EXPECT_EQ(ColourAt(image, x, 225), kRed) << x;
    EXPECT_EQ(ColourAt(image, 225, 222), kWhite);  // 2.5 px wide, not more
    EXPECT_EQ(ColourAt(image, 225, 228), kWhite);
    EXPECT_EQ(ColourAt(image, 245, 225), kGreen);  // stops at the rim
}

// The starting scene at home zoom: origin at the centre, side walls at
// x = 125 and 325 from top to bottom, top wall along row 0.
TEST(SceneGeometry, StartingSceneAtHomeZoom) {
    ElementStore store(kWindowBlocks);
    Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    const QImage image =
        DrawOnDirtyImage(store.elements(), store.pe_n(), store.wa_n(), store.glue_n());

    EXPECT_EQ(NonBlackInColumn(image, 125), 0);
    EXPECT_EQ(NonBlackInColumn(image, 325), 0);
    EXPECT_EQ(NonBlackInRow(image, 0), 0);
    EXPECT_EQ(ColourAt(image, 124, 100), kWhite);
    EXPECT_EQ(ColourAt(image, 326, 100), kWhite);
    EXPECT_EQ(ColourAt(image, 225, 283), kRed);    // particle 5 at (0, -10), type 1
    EXPECT_EQ(ColourAt(image, 150, 233), kGreen);  // particle 0 at (-15, 0), type 0
    EXPECT_EQ(ColourAt(image, 225, 250), kWhite);  // between the two rows
}

// One zoom step in: everything 1.5 times as large and as far from the centre.
TEST(SceneGeometry, StartingSceneZoomedIn) {
    ElementStore store(kWindowBlocks);
    Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    const QImage image = DrawOnDirtyImage(store.elements(), store.pe_n(), store.wa_n(),
                                          store.glue_n(), kHomeScale * 1.5);

    EXPECT_EQ(NonBlackInColumn(image, 75), 0);
    EXPECT_EQ(NonBlackInColumn(image, 375), 0);
    // Particle 0 at (-15, 0): centre x 112.5, radius 22.5.
    EXPECT_EQ(ColourAt(image, 89, 225), kBlack);
    EXPECT_EQ(ColourAt(image, 93, 230), kGreen);
    EXPECT_EQ(ColourAt(image, 86, 225), kWhite);
}

}  // namespace
}  // namespace Kornbel
