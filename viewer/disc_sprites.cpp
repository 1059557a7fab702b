#include "disc_sprites.h"

#include <QPainter>
#include <QPoint>

namespace Kornbel {
namespace {

// A sprite may be this many pixels wide or high, ring included. Larger discs
// (zoomed far in) are few on screen and are filled in place.
constexpr int kMaxSpriteSide = 160;

}  // namespace

void FillRingedDisc(QPainter& painter, const QRect& fill, int ring, const QBrush& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(fill.adjusted(-ring, -ring, ring, ring));
    painter.setBrush(colour);
    painter.drawEllipse(fill);
}

void DiscSprites::Draw(QPainter& painter, const QRect& fill, int ring, QRgb colour) {
    const Key key{colour, fill.width(), fill.height(), ring};
    if (key.width + 2 * ring > kMaxSpriteSide || key.height + 2 * ring > kMaxSpriteSide) {
        FillRingedDisc(painter, fill, ring, QColor(colour));
        return;
    }
    painter.drawImage(fill.topLeft() - QPoint(ring, ring), Sprite(key));
}

const QImage& DiscSprites::Sprite(const Key& key) {
    if (const auto found = sprites_.find(key); found != sprites_.end()) return found->second;

    // Transparent around the disc; the aliased fills leave only opaque
    // pixels, which stamp over the frame unchanged.
    QImage sprite(key.width + 2 * key.ring, key.height + 2 * key.ring,
                  QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    {
        QPainter painter(&sprite);
        FillRingedDisc(painter, QRect(key.ring, key.ring, key.width, key.height), key.ring,
                       QColor(key.colour));
    }
    if (bytes_ + sprite.sizeInBytes() > kMaxBytes) {
        sprites_.clear();
        bytes_ = 0;
    }
    bytes_ += sprite.sizeInBytes();
    return sprites_.emplace(key, std::move(sprite)).first->second;
}

}  // namespace Kornbel
