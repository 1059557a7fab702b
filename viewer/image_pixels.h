// Direct access to the pixels of the image a frame is drawn on.
#pragma once

#include <QImage>

namespace Kornbel {

// The pixels of an image, read once per frame. `bits` is set only for the
// two 32-bit formats in which Qt composes an opaque pixel by writing it as
// it is (0xffRRGGBB), so that opaque pixels may be written directly; in any
// other format it is null and everything goes through the painter.
struct ImagePixels {
    explicit ImagePixels(QImage& image);

    uchar* bits;
    qsizetype stride;  // bytes per row
    int width, height;
};

}  // namespace Kornbel
