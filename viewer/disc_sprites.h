// Filled discs in a black ring, rasterised once per colour and pixel size and
// stamped from then on.
#pragma once

#include <QBrush>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <compare>
#include <map>

class QPainter;

namespace Kornbel {

// Fills the ellipse in `fill` with `colour` over a black ellipse `ring`
// pixels larger on every side. Both fills are aliased, on whole pixels.
void FillRingedDisc(QPainter& painter, const QRect& fill, int ring, const QBrush& colour);

// A fill of a whole-pixel rectangle does not depend on where the rectangle
// lies, so a sprite made by FillRingedDisc once and stamped gives the same
// pixels as filling in place, at a fraction of the cost.
class DiscSprites {
public:
    // Draws what FillRingedDisc draws. Discs too large to cache are filled
    // in place. Leaves the painter's pen and brush undefined.
    void Draw(QPainter& painter, const QRect& fill, int ring, QRgb colour);

private:
    struct Key {
        QRgb colour;
        int width, height, ring;
        auto operator<=>(const Key&) const = default;
    };
    const QImage& Sprite(const Key& key);

    std::map<Key, QImage> sprites_;
    qsizetype bytes_ = 0;  // pixel memory of all sprites held
};

}  // namespace Kornbel
