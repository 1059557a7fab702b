#include "blast_overlay.h"

#include <QColor>
#include <algorithm>

#include "constants.h"

namespace Kornbel {
namespace {

constexpr int kFreshAlpha = 150;         // opacity of a fresh blast, out of 255
const QColor kBlastColour(255, 120, 0);  // orange
// A sprite may be this many pixels wide or high, so that one size at every
// opacity (151 sprites, 2.5 MB) fits in the cache; larger blasts (zoomed in)
// are filled in place.
constexpr int kMaxSpriteSide = 64;

}  // namespace

void FillBlast(QPainter& painter, const QRect& fill, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(fill);
}

void BlastOverlay::Draw(QPainter& painter, const ImagePixels& image, const ViewMapping& view,
                        const Element* bombs, int bomb_n) {
    for (int k = 0; k < bomb_n; ++k) {
        const Element& bomb = bombs[k];
        if (!bomb.exists) continue;
        QColor colour = kBlastColour;
        colour.setAlpha(kFreshAlpha * std::clamp(bomb.life, 0, kBombLife) / kBombLife);
        // Aliased on whole pixels, which the raster engine fills directly.
        const QPointF centre = view.ToScreen(bomb.x, bomb.y);
        const double radius = view.ToScreenLength(bomb.r);
        const QRect fill =
            QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius).toRect();
        // In the formats whose pixels may be written directly, composing a
        // sprite gives the pixels of filling in place; elsewhere it is
        // filled in place.
        if (image.bits == nullptr || fill.width() > kMaxSpriteSide ||
            fill.height() > kMaxSpriteSide) {
            FillBlast(painter, fill, colour);
        } else {
            painter.drawImage(fill.topLeft(),
                              Sprite({colour.alpha(), fill.width(), fill.height()}, colour));
        }
    }
}

const QImage& BlastOverlay::Sprite(const Key& key, const QColor& colour) {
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
