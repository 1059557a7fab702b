// The force-chain and blast overlays, and drawing at a device pixel ratio.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <numbers>
#include <string>

#include "core/element_store.h"
#include "pixel_probe.h"
#include "reference_painter.h"
#include "scene_painter.h"

namespace Kornbel {
namespace {

using namespace Kornbel::testing;

const std::string kCyan = "#00ffff";  // the force chains' core

// Three discs of radius 3 and a floor, at home zoom (5 pixels per unit):
// A at (-6, 0) and B at (0, 0) side by side, C at (0, -7) resting on the
// floor y = -10. On screen: A (195, 225), B (225, 225), C (225, 260), floor
// row 275. The floor is the first wall slot; two bomb slots.
class OverlayScene : public ::testing::Test {
public:
    static constexpr int kA = 0, kB = 1, kC = 2, kFloor = 10;

    OverlayScene() { Reset(); }
    // The three discs and the floor, no history, no bombs.
    void Reset() {
        store.ClearHistory();
        for (int k = 0; k < store.bomb_n(); ++k) store.elements()[store.bomb_start() + k] = {};
        Place(kA, -6, 0);
        Place(kB, 0, 0);
        Place(kC, 0, -7);
        Element& floor = store.elements()[kFloor];
        floor.exists = true;
        floor.r = 0.01;
        floor.y = -10;
    }
    void Place(int i, double x, double y) {
        Element& e = store.elements()[i];
        e.exists = true;
        e.r = 3;
        e.x = x;
        e.y = y;
        e.type = i;
        e.theta = std::numbers::pi / 2;  // marks point up, away from the contacts
    }
    void Bomb(int slot, double x, double y, double r, int life) {
        Element& bomb = store.elements()[store.bomb_start() + slot];
        bomb.exists = true;
        bomb.x = x;
        bomb.y = y;
        bomb.r = r;
        bomb.life = life;
    }
    QImage Draw(const Overlays& overlays) {
        QImage image(450, 450, QImage::Format_RGB32);
        painter.DrawScene(image, store.elements(), store.pe_n(), store.wa_n(), store.glue_n(),
                          store.bomb_n(), 5, overlays);
        return image;
    }
    QImage Plain() {
        QImage image(450, 450, QImage::Format_RGB32);
        reference::DrawSceneReference(image, store.elements(), store.pe_n(), store.wa_n(),
                                      store.glue_n(), 5);
        return image;
    }

    ElementStore store{10, 4, 0, 2};
    ScenePainter painter;
};

// Each case sets up history and bombs, turns overlays on and names pixels
// that must change (to a colour, when known) and pixels that must not.
TEST_F(OverlayScene, OverlaysChangeThePictureWhereTheyShould) {
    struct Probe {
        int x, y;
        std::string colour;  // empty: must differ from the plain picture
    };
    const struct {
        const char* name;
        Overlays overlays;
        std::function<void(OverlayScene&)> setup;
        std::vector<Probe> changed;
        std::vector<std::pair<int, int>> unchanged;
    } cases[] = {
        {"pressing pair: line between the centres",
         {.force_chains = true},
         [](OverlayScene& s) { s.store.elements()[kA].spring_n[kB] = 150000; },
         {{210, 225, kCyan}, {200, 225, kCyan}},
         {{225, 250}, {190, 225}, {225, 215}}},
        {"wall contact: line from the centre to the wall",
         {.force_chains = true},
         [](OverlayScene& s) { s.store.elements()[kC].spring_n[kFloor] = 150000; },
         {{225, 268, kCyan}, {225, 272, kCyan}},
         {{225, 240}, {225, 280}, {215, 268}}},
        {"pulling or absent partner: nothing",
         {.force_chains = true},
         [](OverlayScene& s) {
             s.store.elements()[kA].spring_n[kB] = -50000;
             s.store.elements()[kB].spring_n[kC] = 50000;
             s.store.elements()[kC].exists = false;
         },
         {},
         {{210, 225}, {225, 242}, {225, 260}}},
        {"history kept while force chains are off: nothing",
         {.blasts = true},
         [](OverlayScene& s) { s.store.elements()[kA].spring_n[kB] = 50000; },
         {},
         {{210, 225}}},
        {"fresh blast: a disc of its radius",
         {.blasts = true},
         [](OverlayScene& s) { s.Bomb(1, 0, 20, 6, 100); },
         {{225, 125, ""}, {253, 125, ""}, {225, 97, ""}},
         {{257, 125}, {225, 93}, {225, 225}}},
        {"spent blast: nothing",
         {.blasts = true},
         [](OverlayScene& s) { s.Bomb(0, 0, 20, 6, 0); },
         {},
         {{225, 125}}},
        {"blast over discs and chains, both overlays on",
         {.force_chains = true, .blasts = true},
         [](OverlayScene& s) {
             s.store.elements()[kA].spring_n[kB] = 50000;
             s.Bomb(0, -3, 0, 3, 100);
         },
         {{210, 225, ""}, {195, 225, ""}},
         {{225, 268}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.setup(*this);
        const QImage plain = Plain();
        const QImage overlaid = Draw(c.overlays);
        for (const Probe& p : c.changed) {
            if (p.colour.empty()) {
                EXPECT_NE(ColourAt(overlaid, p.x, p.y), ColourAt(plain, p.x, p.y))
                    << p.x << "," << p.y;
            } else {
                EXPECT_EQ(ColourAt(overlaid, p.x, p.y), p.colour) << p.x << "," << p.y;
            }
        }
        for (const auto& [x, y] : c.unchanged) {
            EXPECT_EQ(ColourAt(overlaid, x, y), ColourAt(plain, x, y)) << x << "," << y;
        }
        if (c.changed.empty()) {
            // Nothing but what the overlays show with no forces or blasts.
            store.ClearHistory();
            EXPECT_TRUE(overlaid == Draw(c.overlays));
        }
        // Turned off again, the default picture comes back bit for bit.
        EXPECT_TRUE(Draw({}) == plain);
    }
}

// Rows that the chain between A and B changes at x = 210, where it crosses
// the two discs' rims.
TEST_F(OverlayScene, ChainWidensWithForce) {
    const QImage plain = Plain();
    int last_rows = 0;
    for (const double force : {20000.0, 150000.0, 300000.0, 400000.0}) {
        store.elements()[kA].spring_n[kB] = force;
        const QImage image = Draw({.force_chains = true});
        int rows = 0;
        for (int y = 200; y < 250; ++y) rows += image.pixel(210, y) != plain.pixel(210, y);
        EXPECT_GT(rows, last_rows) << force;
        last_rows = rows;
    }
    EXPECT_LE(last_rows, 14);  // at most two units (10 pixels) and the casing
}

// The force chains' scale: a bar of cyan, as wide as the chain of a force
// of 200000 (one unit, 5 pixels), low in the bottom-left corner, and its
// label beside it; only with the force chains on.
TEST_F(OverlayScene, ForceScaleShowsWithTheForceChains) {
    const auto cyan_in_corner = [](const QImage& image) {
        int cyan = 0;
        for (int y = 400; y < 450; ++y)
            for (int x = 0; x < 40; ++x) cyan += ColourAt(image, x, y) == kCyan;
        return cyan;
    };
    const QImage plain = Plain();
    const QImage chains = Draw({.force_chains = true});
    EXPECT_EQ(cyan_in_corner(chains), 5 * 24);
    int label = 0;  // dark text to the right of the bar
    for (int y = 400; y < 450; ++y)
        for (int x = 40; x < 120; ++x) label += qGray(chains.pixel(x, y)) < 100;
    EXPECT_GT(label, 20);
    const QImage without = Draw({.blasts = true});
    EXPECT_EQ(cyan_in_corner(without), 0);
    EXPECT_TRUE(without == plain);
}

TEST_F(OverlayScene, BlastFadesWithItsLife) {
    int last_light = 255;
    for (const int life : {100, 70, 40, 10}) {
        Bomb(0, 0, 20, 6, life);
        const QImage image = Draw({.blasts = true});
        const int green_and_blue = qGreen(image.pixel(225, 125)) + qBlue(image.pixel(225, 125));
        EXPECT_GT(green_and_blue, last_light) << life;  // whiter as the blast fades
        last_light = green_and_blue;
    }
}

// At device pixel ratio 2 the picture has the same geometry in logical pixels,
// drawn with twice the pixels each way: probes at the same logical place
// find the same colours at both ratios.
TEST(DevicePixelRatio, SameGeometryInLogicalPixels) {
    ElementStore store(kWindowBlocks);
    Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    const struct {
        double x, y;  // logical pixels
        std::string colour;
    } probes[] = {
        {125.25, 100, kBlack},  // left wall
        {325.25, 100, kBlack},  // right wall
        {122, 100, kWhite},    {328, 100, kWhite},
        {150, 233, kGreen},    // particle 0 at (-15, 0), type 0
        {225, 283, kRed},      // particle 5 at (0, -10), type 1
        {133.5, 225, kBlack},  // particle 0's ring, left
        {130, 225, kWhite},    // outside it
        {225, 250, kWhite},    // between the two rows
        {158, 225.5, kBlack},  // particle 0's mark, theta 0
    };
    for (const double ratio : {1.0, 2.0}) {
        QImage image(QSize(450, 450) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        ScenePainter().DrawScene(image, store.elements(), store.pe_n(), store.wa_n(),
                                 store.glue_n(), store.bomb_n(), 5);
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        for (const auto& p : probes) {
            EXPECT_EQ(ColourAt(image, static_cast<int>(p.x * ratio), static_cast<int>(p.y * ratio)),
                      p.colour)
                << "ratio " << ratio << " at " << p.x << ", " << p.y;
        }
    }
}

// Sharp at ratio 2: a disc half a logical pixel off the grid has its edge
// on an odd device pixel, where an upscaled picture could not put it.
TEST(DevicePixelRatio, EdgesFallOnDevicePixels) {
    Element disc;
    disc.exists = true;
    disc.r = 3;
    disc.x = 0.1;  // centre at logical x 225.5
    QImage image(900, 900, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    ScenePainter().DrawScene(image, &disc, 1, 0, 0, 0, 5);
    // Fill from device x 421, ring four device pixels wide from 417.
    EXPECT_EQ(ColourAt(image, 417, 450), kBlack);
    EXPECT_EQ(ColourAt(image, 416, 450), kWhite);
    EXPECT_EQ(ColourAt(image, 421, 450), kGreen);
    EXPECT_EQ(ColourAt(image, 420, 450), kBlack);
}

}  // namespace
}  // namespace Kornbel
