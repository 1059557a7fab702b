// The frame drawn from disc sprites equals, pixel for pixel, the frame drawn
// by filling every disc in place, over many scenes, sizes and zooms.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "disc_sprites.h"
#include "reference_painter.h"
#include "scene_painter.h"
#include "scene_samples.h"

namespace Kornbel {
namespace {

using namespace Kornbel::testing;

// Where two images first differ, for a readable failure.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "none";
}

// An image size and pixel format to draw on.
struct Canvas {
    QSize size;
    QImage::Format format;
};

QImage DrawnByReference(const DrawnScene& scene, Canvas canvas, double scale) {
    QImage image(canvas.size, canvas.format);
    reference::DrawSceneReference(image, scene.elements.data(), scene.pe_n, scene.wa_n,
                                  scene.glue_n, scale);
    return image;
}

QImage DrawnWithSprites(ScenePainter& painter, const DrawnScene& scene, Canvas canvas,
                        double scale) {
    QImage image(canvas.size, canvas.format);
    painter.DrawScene(image, scene.elements.data(), scene.pe_n, scene.wa_n, scene.glue_n, 0, scale);
    return image;
}

// One painter draws every case in turn, so sprites made at one zoom, size or
// position are stamped at others, and the cache is emptied and refilled.
TEST(SpriteDrawing, SameImageAsFillingEachDiscInPlace) {
    const struct {
        const char* name;
        DrawnScene scene;
    } scenes[] = {
        {"sub-pixel grid", SubPixelGrid()},
        {"random 1", RandomScene(1, 80)},
        {"random 2", RandomScene(2, 200)},
        {"random 3", RandomScene(3, 40)},
    };
    // Odd sizes put the origin on half pixels. Sprites are copied into
    // the window's format and its premultiplied twin, composed otherwise.
    const Canvas canvases[] = {{{450, 450}, QImage::Format_RGB32},
                               {{301, 200}, QImage::Format_RGB32},
                               {{450, 450}, QImage::Format_ARGB32_Premultiplied},
                               {{301, 200}, QImage::Format_ARGB32}};
    ScenePainter painter;
    for (const auto& [name, scene] : scenes) {
        for (const Canvas canvas : canvases) {
            for (int zoom = -10; zoom <= 10; ++zoom) {
                const double scale = ZoomScale(zoom);
                const QImage expected = DrawnByReference(scene, canvas, scale);
                const QImage actual = DrawnWithSprites(painter, scene, canvas, scale);
                ASSERT_TRUE(actual == expected)
                    << name << ", " << canvas.size.width() << " x " << canvas.size.height()
                    << ", format " << canvas.format << ", zoom " << zoom << ": "
                    << FirstDifference(actual, expected);
            }
        }
    }
}

// Walls are drawn once per view and replayed: a wall moved, turned,
// thickened, removed or added between two frames shows in the next one.
TEST(SpriteDrawing, WallChangesShowInTheNextFrame) {
    DrawnScene scene = RandomScene(4, 20);
    Element* walls = scene.elements.data() + scene.pe_n;
    const struct {
        const char* name;
        void (*edit)(Element* walls);
    } edits[] = {
        {"unchanged", [](Element*) {}},
        {"moved", [](Element* w) { w[0].x -= 0.37; }},
        {"turned", [](Element* w) { w[2].theta += 0.05; }},
        {"thickened", [](Element* w) { w[1].r = 1.5; }},
        {"removed", [](Element* w) { w[3].exists = false; }},
        {"added back", [](Element* w) { w[3].exists = true; }},
    };
    const Canvas canvas{{450, 450}, QImage::Format_RGB32};
    ScenePainter painter;
    for (const auto& [name, edit] : edits) {
        edit(walls);
        const QImage expected = DrawnByReference(scene, canvas, 5);
        const QImage actual = DrawnWithSprites(painter, scene, canvas, 5);
        ASSERT_TRUE(actual == expected) << name << ": " << FirstDifference(actual, expected);
    }
}

// Discs of a hundred sizes at every zoom would need about 200 MB of sprites;
// the cache never holds more than its bound, and still draws every disc.
TEST(SpriteDrawing, SpriteMemoryStaysBoundedOverEveryZoom) {
    QImage image(450, 450, QImage::Format_RGB32);
    image.fill(Qt::white);
    const ImagePixels pixels(image);
    QPainter painter(&image);
    DiscSprites sprites;
    for (int zoom = -10; zoom <= 10; ++zoom) {
        for (int size = 0; size < 100; ++size) {
            const int diameter = static_cast<int>(ZoomScale(zoom) * (0.2 + 0.2 * size));
            for (int colour = 0; colour < 6; ++colour) {
                const QRect fill(225 - diameter / 2, 225 - diameter / 2, diameter, diameter);
                sprites.Draw(painter, pixels, fill, 2, qRgb(colour, 100, 200));
                ASSERT_LE(sprites.HeldBytes(), DiscSprites::kMaxBytes) << zoom << ", " << size;
            }
        }
    }
    EXPECT_EQ(image.pixel(225, 225), qRgb(5, 100, 200));  // the last disc drawn
}

// A centre 1e-9 pixels short of a half pixel in double precision is on the
// half pixel in single precision, which rounds the disc's box one pixel on.
TEST(ViewMappingTest, DiscLandsWhereSinglePrecisionPutsIt) {
    DrawnScene scene;
    scene.pe_n = 1;
    scene.elements.resize(1);
    Element& disc = scene.elements[0];
    disc.exists = true;
    disc.r = 3;
    disc.x = (100.5 - 1e-9 - 225) / 5;  // screen x 100.5: box from 86 to 115
    disc.y = -(100.5 - 1e-9 - 225) / 5;
    ScenePainter painter;
    const QImage image = DrawnWithSprites(painter, scene, {{450, 450}, QImage::Format_RGB32}, 5);
    // The ring's box starts at 84 both ways; the fill rule leaves its top row
    // empty. Without the rounding everything would move up and left by one.
    EXPECT_EQ(image.pixel(84, 101), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(83, 101), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(101, 85), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(101, 84), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace Kornbel
