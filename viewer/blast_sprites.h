// Translucent discs (blasts), stamped from sprites.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <compare>
#include <map>

#include "image_pixels.h"

namespace Kornbel {

// Fills the ellipse in `fill` with `colour`, aliased, on whole pixels.
void FillBlast(QPainter& painter, const QRect& fill, const QColor& colour);

// A fill of a whole-pixel rectangle does not depend on where it lies, and
// composing Qt's own fill of a colour over transparent pixels gives what
// filling with that colour gives: so a blast is stamped from a sprite of its
// colour and size.
class BlastSprites {
public:
    // The sprites held never take more memory than this; passing it empties
    // the cache.
    static constexpr qsizetype kMaxBytes = 4 << 20;

    // Draws on `image`, which `painter` paints on, what FillBlast draws.
    void Draw(QPainter& painter, const ImagePixels& image, const QRect& fill, const QColor& colour);

    // Pixel memory of the sprites held.
    qsizetype HeldBytes() const { return bytes_; }

private:
    struct Key {
        QRgb colour;
        int width, height;
        auto operator<=>(const Key&) const = default;
    };
    const QImage& Sprite(const Key& key, const QColor& colour);

    std::map<Key, QImage> sprites_;
    qsizetype bytes_ = 0;
};

}  // namespace Kornbel
