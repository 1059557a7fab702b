#include "blast_sprites.h"

namespace Kornbel {
namespace {

// A sprite may be this many pixels wide or high, so that one size at every
// opacity of a fading blast (151 sprites, 2.5 MB) fits in the cache; larger
// blasts (zoomed in) are filled in place.
constexpr int kMaxSpriteSide = 64;

}  // namespace

void FillBlast(QPainter& painter, const QRect& fill, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(fill);
}

void BlastSprites::Draw(QPainter& painter, const ImagePixels& image, const QRect& fill,
                        const QColor& colour) {
    // In the formats whose pixels may be written directly, composing a
    // sprite gives the pixels of filling in place; elsewhere it is filled in
    // place.
    if (image.bits == nullptr || fill.width() > kMaxSpriteSide || fill.height() > kMaxSpriteSide) {
        FillBlast(painter, fill, colour);
    } else {
        painter.drawImage(fill.topLeft(),
                          Sprite({colour.rgba(), fill.width(), fill.height()}, colour));
    }
}

const QImage& BlastSprites::Sprite(const Key& key, const QColor& colour) {
    if (const auto found = sprites_.find(key); found != sprites_.end()) return found->second;

    QImage sprite(key.width, key.height, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    {
        QPainter painter(&sprite);
        FillBlast(painter, QRect(0, 0, key.width, key.height), colour);
    }
    if (bytes_ + sprite.sizeInBytes() > kMaxBytes) {
        sprites_.clear();
        bytes_ = 0;
    }
    bytes_ += sprite.sizeInBytes();
    return sprites_.emplace(key, std::move(sprite)).first->second;
}

}  // namespace Kornbel
