/*
 * Colours the walls straight into the image's pixel buffer once a capture has found exactly which
 * pixels they cover, and otherwise draws each line through the painter. Draw captures again
 * whenever the image size or any field of any segment differs from the last capture. Capture draws
 * the walls on an opaque white image and scans each row for runs of the walls' one colour.
 */
#include "wall_layer.h"

#include <QPainter>
#include <algorithm>

#include "crisp_lines.h"

namespace Kornbel {
namespace {

constexpr QRgb kBlank = 0xffffffff;  // opaque white

bool SameSegment(const Segment& a, const Segment& b) {
    return a.from.x == b.from.x && a.from.y == b.from.y && a.to.x == b.to.x && a.to.y == b.to.y &&
           a.width == b.width && a.colour == b.colour;
}

}  // namespace

void WallLayer::Draw(QPainter& painter, const ImagePixels& image, std::span<const Segment> walls) {
    const QSize size(image.width, image.height);
    // Capture needs direct pixels, and the painter path below is taken whenever they are missing.
    if (image.bits != nullptr && !Matches(size, walls)) Capture(size, walls);
    // Pixels that cannot be written directly, or walls that are not plain
    // opaque lines, go through the painter.
    if (image.bits == nullptr || !captured_) {
        DrawEachLine(painter, walls);
        return;
    }
    for (const Run& run : runs_) {
        QRgb* const line = reinterpret_cast<QRgb*>(image.bits + run.row * image.stride);
        std::fill(line + run.begin, line + run.end, colour_);
    }
}

bool WallLayer::Matches(const QSize& size, std::span<const Segment> walls) const {
    return size == size_ &&
           std::equal(walls.begin(), walls.end(), walls_.begin(), walls_.end(), SameSegment);
}

void WallLayer::Capture(const QSize& size, std::span<const Segment> walls) {
    size_ = size;
    walls_.assign(walls.begin(), walls.end());
    runs_.clear();
    captured_ = false;
    // With no walls the capture succeeds with no runs, so Draw colours nothing.
    if (walls.empty()) {
        captured_ = true;
        return;
    }
    const Rgba c = walls.front().colour;
    colour_ = qRgba(c.r, c.g, c.b, c.a);
    // Opaque white cannot be told apart from the blank background, and a translucent or mixed
    // colour would blend, so these walls stay uncaptured.
    if (qAlpha(colour_) != 255 || colour_ == kBlank ||
        std::any_of(walls.begin(), walls.end(),
                    [&](const Segment& w) { return !(w.colour == c); })) {
        return;  // not lines of one opaque colour: drawn each time
    }

    QImage blank(size, QImage::Format_RGB32);
    blank.fill(kBlank);
    {
        QPainter painter(&blank);
        DrawEachLine(painter, walls);
    }
    for (int row = 0; row < blank.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(blank.constScanLine(row));
        for (int begin = 0; begin < blank.width();) {
            if (line[begin] == kBlank) {
                ++begin;
                continue;
            }
            // Any other colour means blended or antialiased pixels; with captured_ false, the
            // painter draws the walls on every frame until the walls or the size change.
            if (line[begin] != colour_) {  // not a plain opaque line: drawn each time
                runs_.clear();
                return;
            }
            int end = begin + 1;
            while (end < blank.width() && line[end] == colour_) ++end;
            runs_.push_back({row, begin, end});
            begin = end;
        }
    }
    captured_ = true;
}

}  // namespace Kornbel
