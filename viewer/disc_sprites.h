// Filled discs in a black ring, rasterised once per colour and pixel size and
// stamped from then on.
#pragma once

#include <QBrush>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <array>
#include <compare>
#include <map>
#include <vector>

#include "image_pixels.h"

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
    // The sprites held never take more memory than this. One zoom needs at
    // most 6 colours x 4 sizes of the largest sprite (100 kB each); a zoom
    // change that would pass the bound empties the cache, so it holds only
    // current sizes.
    static constexpr qsizetype kMaxBytes = 4 << 20;

    // Draws on `image`, which `painter` paints on without transform or clip,
    // what FillRingedDisc draws. Discs too large to cache are filled in place.
    // Leaves the painter's pen and brush undefined.
    void Draw(QPainter& painter, const ImagePixels& image, const QRect& fill, int ring,
              QRgb colour);

    // Pixel memory of the sprites held.
    qsizetype HeldBytes() const { return bytes_; }

private:
    struct Key {
        QRgb colour;
        int width, height, ring;
        auto operator<=>(const Key&) const = default;
    };
    // Each row's drawn pixels [begin, end) in sprite columns.
    struct Run {
        int begin, end;
    };
    struct Sprite {
        QImage image;
        // Filled when every row's drawn pixels are one run of opaque pixels:
        // composing such a row over any pixel is copying it.
        std::vector<Run> opaque_rows;
        const uchar* bits = nullptr;  // the image's, read once
        qsizetype stride = 0;
    };
    // Sprites found lately, by a hash of their key, to spare most look-ups
    // in the map.
    struct Recent {
        Key key;
        const Sprite* sprite = nullptr;
    };
    static constexpr std::size_t kRecentSlots = 64;

    const Sprite& Find(const Key& key);
    const Sprite& Make(const Key& key);
    // Row runs of a sprite whose drawn pixels are, on every row, one run of
    // opaque pixels; empty if any row is otherwise.
    static std::vector<Run> OpaqueRows(const QImage& sprite);

    std::map<Key, Sprite> sprites_;
    std::array<Recent, kRecentSlots> recent_{};
    qsizetype bytes_ = 0;
};

}  // namespace Kornbel
