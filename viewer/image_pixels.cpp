/*
 * Reads an image's row stride and size for the frame, and its raw bits only in the two 32-bit
 * formats where opaque pixels may be written directly.
 */
#include "image_pixels.h"

namespace Kornbel {
namespace {

bool TakesOpaquePixels(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

ImagePixels::ImagePixels(QImage& image)
    : bits(TakesOpaquePixels(image.format()) ? image.bits() : nullptr),
      stride(image.bytesPerLine()),
      width(image.width()),
      height(image.height()) {}

}  // namespace Kornbel
