// The blast overlay: every live blast as a translucent disc.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <compare>
#include <map>

#include "image_pixels.h"
#include "kornbel.h"
#include "view_mapping.h"

namespace Kornbel {

// Fills the ellipse in `fill` with `colour`, aliased, on whole pixels.
void FillBlast(QPainter& painter, const QRect& fill, const QColor& colour);

class BlastOverlay {
public:
    // The sprites held never take more memory than this; passing it empties
    // the cache.
    static constexpr qsizetype kMaxBytes = 4 << 20;

    // Draws each present record of `bombs[0, bomb_n)` as a translucent disc
    // of its radius, the more transparent the less life it has left, on
    // `image`, which `painter` paints on.
    void Draw(QPainter& painter, const ImagePixels& image, const ViewMapping& view,
              const Element* bombs, int bomb_n);

    // Pixel memory of the sprites held.
    qsizetype HeldBytes() const { return bytes_; }

private:
    struct Key {
        int alpha, width, height;
        auto operator<=>(const Key&) const = default;
    };
    const QImage& Sprite(const Key& key, const QColor& colour);

    // A fill of a whole-pixel rectangle does not depend on where it lies,
    // and composing Qt's own fill of a colour over transparent pixels gives
    // what filling with that colour gives: so a blast is stamped from a
    // sprite of its opacity and size.
    std::map<Key, QImage> sprites_;
    qsizetype bytes_ = 0;
};

}  // namespace Kornbel
