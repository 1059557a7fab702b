/*
 * Caches ringed-disc sprites by colour, size and ring, and stamps them onto a frame. Draw fills
 * discs wider than kMaxSpriteSide in place. For other discs, Find checks a 64-slot table of recent
 * keys before calling Make, which looks in the map or rasterises a new sprite and clears both
 * caches when the byte bound would be passed. A sprite whose rows are each one opaque run is
 * copied row by row with memcpy into the image's bits; any other sprite goes through
 * QPainter::drawImage.
 */
#include "disc_sprites.h"

#include <QPainter>
#include <QPoint>
#include <algorithm>
#include <cstring>

namespace Kornbel {
namespace {

// A sprite may be this many pixels wide or high, ring included. Larger discs
// (zoomed far in) are few on screen and are filled in place.
constexpr int kMaxSpriteSide = 160;

}  // namespace

std::vector<DiscSprites::Run> DiscSprites::OpaqueRows(const QImage& sprite) {
    std::vector<Run> rows;
    rows.reserve(static_cast<std::size_t>(sprite.height()));
    for (int y = 0; y < sprite.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(sprite.constScanLine(y));
        const QRgb* end = line + sprite.width();
        const QRgb* first = std::find_if(line, end, [](QRgb p) { return p != 0; });
        // A row must read zero pixels, then fully opaque pixels, then zero pixels to its end. A
        // wholly empty row gives the run [width, width), which copies nothing.
        const QRgb* last = std::find_if(first, end, [](QRgb p) { return qAlpha(p) != 255; });
        // A partly transparent pixel after the opaque run, or a second run, makes the whole sprite
        // unfit for copying.
        if (std::any_of(last, end, [](QRgb p) { return p != 0; })) return {};
        rows.push_back({static_cast<int>(first - line), static_cast<int>(last - line)});
    }
    return rows;
}

namespace {}  // namespace

void FillRingedDisc(QPainter& painter, const QRect& fill, int ring, const QBrush& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The black ellipse, grown by ring on each side, goes first; the colour then covers its middle
    // and leaves a ring-wide black border.
    painter.drawEllipse(fill.adjusted(-ring, -ring, ring, ring));
    painter.setBrush(colour);
    painter.drawEllipse(fill);
}

void DiscSprites::Draw(QPainter& painter, const ImagePixels& image, const QRect& fill, int ring,
                       QRgb colour) {
    const Key key{colour, fill.width(), fill.height(), ring};
    // For example, a 150-pixel disc with ring 6 needs 162 pixels, which is over 160, so it is
    // filled in place and never cached.
    if (key.width + 2 * ring > kMaxSpriteSide || key.height + 2 * ring > kMaxSpriteSide) {
        FillRingedDisc(painter, fill, ring, QColor(colour));
        return;
    }
    const Sprite& sprite = Find(key);
    const QPoint corner = fill.topLeft() - QPoint(ring, ring);
    // A sprite with partly transparent rows, or an image without direct pixel access, is composed
    // by the painter instead.
    if (sprite.opaque_rows.empty() || image.bits == nullptr) {
        painter.drawImage(corner, sprite.image);
        return;
    }
    // Each row's run, clipped to the image, copied in. Offsets count
    // bytes from the image's and the sprite's first pixel; all is read into
    // locals first, as the copies could alias anything else.
    uchar* const to_bits = image.bits;
    const uchar* const from_bits = sprite.bits;
    const qsizetype to_stride = image.stride;
    const qsizetype from_stride = sprite.stride;
    const int rows = static_cast<int>(sprite.opaque_rows.size());
    // Rows and columns are clipped to the image. With corner.y at -3, sprite rows 0 to 2 lie above
    // the image and copying starts at row 3. Columns before -corner.x, or from image.width -
    // corner.x on, are cut from each run.
    const int first_row = std::max(0, -corner.y());
    const int end_row = std::min(rows, image.height - corner.y());
    const int first_column = -corner.x();
    const int end_column = image.width - corner.x();
    // Points at sprite column 0 of the first copied row, which may lie left of the image. Adding
    // skip, taken from the clipped begin, brings each copy back inside the image.
    qsizetype to = (corner.y() + first_row) * to_stride + corner.x() * qsizetype{sizeof(QRgb)};
    qsizetype from = first_row * from_stride;
    const Run* run = sprite.opaque_rows.data() + first_row;
    for (int row = first_row; row < end_row; ++row, ++run, to += to_stride, from += from_stride) {
        const int begin = std::max(run->begin, first_column);
        const int end = std::min(run->end, end_column);
        if (begin >= end) continue;
        const qsizetype skip = begin * qsizetype{sizeof(QRgb)};
        std::memcpy(to_bits + to + skip, from_bits + from + skip,
                    static_cast<std::size_t>(end - begin) * sizeof(QRgb));
    }
}

const DiscSprites::Sprite& DiscSprites::Find(const Key& key) {
    // The colour mixed with the size and ring picks one of 64 slots. Because the full key is
    // compared before use, a collision only costs a map look-up and never gives the wrong sprite.
    const std::size_t slot =
        (key.colour ^ static_cast<QRgb>(key.width * 61 + key.height * 7 + key.ring)) % kRecentSlots;
    Recent& recent = recent_[slot];
    // The pointer into the map stays valid until Make clears the map, and that clearing also
    // empties every slot.
    if (recent.sprite == nullptr || recent.key != key) recent = {key, &Make(key)};
    return *recent.sprite;
}

const DiscSprites::Sprite& DiscSprites::Make(const Key& key) {
    if (const auto found = sprites_.find(key); found != sprites_.end()) return found->second;

    // Transparent around the disc; the aliased fills leave only opaque
    // pixels, which stamp over the frame unchanged.
    QImage image(key.width + 2 * key.ring, key.height + 2 * key.ring,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        FillRingedDisc(painter, QRect(key.ring, key.ring, key.width, key.height), key.ring,
                       QColor(key.colour));
    }
    // Passing the bound drops every sprite and empties the recent slots, so that no slot points
    // into the emptied map; this happens before the new sprite is added.
    if (bytes_ + image.sizeInBytes() > kMaxBytes) {
        sprites_.clear();
        recent_ = {};
        bytes_ = 0;
    }
    bytes_ += image.sizeInBytes();
    // The new sprite is inserted after any clearing, so it is never lost to it.
    Sprite& sprite = sprites_[key];
    sprite.opaque_rows = OpaqueRows(image);
    sprite.image = std::move(image);
    // The bits and stride are read after the move, from the image that stays in the map.
    sprite.bits = sprite.image.constBits();
    sprite.stride = sprite.image.bytesPerLine();
    return sprite;
}

}  // namespace Kornbel
