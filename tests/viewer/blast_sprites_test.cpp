// Blasts stamped from sprites equal blasts filled in place, at every
// opacity a blast passes through, over every value of every colour channel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "core/constants.h"
#include "image_draw.h"
#include "play/picture/frame_picture.h"
#include "play/picture/view_mapping.h"
#include "reference_painter.h"

namespace Kornbel {
namespace {

// Any 16 x 16 block of it holds all 256 values of each channel.
QImage Background(QImage::Format format) {
    QImage image(300, 240, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(
                x, y,
                qRgb((x + 16 * y) % 256, (7 * x + 16 * y + 85) % 256, (16 * x + y + 170) % 256));
        }
    }
    return image;
}

// A blast of every life from fresh to spent, of `radius`, laid out in rows
// over the picture and past its edges, overlapping one another.
std::vector<Element> Blasts(double radius) {
    std::vector<Element> bombs;
    for (int life = kBombLife; life >= -1; --life) {
        Element bomb;
        bomb.exists = life % 17 != 5;
        bomb.r = radius;
        bomb.x = -32 + 0.61 * ((kBombLife - life) % 12) * 9;
        bomb.y = -26 + 0.53 * ((kBombLife - life) / 12) * 6.5;
        bomb.life = life;
        bombs.push_back(bomb);
    }
    return bombs;
}

TEST(BlastSprites, SameImageAsFillingEachBlastInPlace) {
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_ARGB32};
    // At 5 pixels per unit: 1, 10, 30 and 70 pixels across, the last past
    // the sprites' size.
    const double radii[] = {0.1, 1, 3, 7};
    const ViewMapping view(PictureSize::OfImage(300, 240, 1), 5);
    DrawCaches caches;
    for (const QImage::Format format : formats) {
        for (const double radius : radii) {
            const std::vector<Element> bombs = Blasts(radius);
            const int bomb_n = static_cast<int>(bombs.size());
            QImage expected = Background(format);
            QImage actual = expected.copy();
            {
                QPainter painter(&expected);
                reference::DrawBlastsReference(painter, view, bombs.data(), bomb_n);
            }
            {
                ImageDraw draw(actual, caches);
                DrawBlasts(draw, view, bombs.data(), bomb_n);
            }
            ASSERT_TRUE(actual == expected) << "format " << format << ", radius " << radius;
            ASSERT_LE(caches.blasts.HeldBytes(), BlastSprites::kMaxBytes);
        }
    }
}

}  // namespace
}  // namespace Kornbel
