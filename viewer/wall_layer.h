// The walls of the scene, drawn once per view and replayed from then on.
#pragma once

#include <QImage>
#include <QSize>
#include <span>
#include <vector>

#include "image_pixels.h"
#include "play/picture/picture.h"

class QPainter;

namespace Kornbel {

// Walls are aliased lines of one opaque colour, so what drawing them does to
// an image is to colour a set of pixels that depends only on the lines and
// the image size. That set is found once, by drawing on a blank image, and
// coloured directly for as long as neither changes.
class WallLayer {
public:
    // Draws on `image`, which `painter` paints on without transform or clip,
    // the crisp lines `walls`.
    void Draw(QPainter& painter, const ImagePixels& image, std::span<const Segment> walls);

private:
    // Pixels [begin, end) of one image row.
    struct Run {
        int row, begin, end;
    };
    bool Matches(const QSize& size, std::span<const Segment> walls) const;
    void Capture(const QSize& size, std::span<const Segment> walls);

    // The walls and image size the runs were found for.
    std::vector<Segment> walls_;
    QSize size_;
    // Set when the capture found only untouched pixels and pixels of the
    // walls' one opaque colour, `colour_`.
    bool captured_ = false;
    QRgb colour_ = 0;
    std::vector<Run> runs_;
};

}  // namespace Kornbel
