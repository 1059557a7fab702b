#include "play/picture/view_mapping.h"

namespace Kornbel {

ViewMapping::ViewMapping(const PictureSize& picture, double camscale, WorldPoint centre)
    : half_width_(picture.width / 2),
      half_height_(picture.height / 2),
      device_half_width_(picture.device_width / 2.0),
      device_half_height_(picture.device_height / 2.0),
      camscale_(camscale),
      device_scale_(camscale * picture.ratio),
      ratio_(picture.ratio),
      centre_(centre) {}

// GCC 12 at -O2 drops the two float roundings when its SLP vectorizer packs
// them into one conversion; the play layer is built with
// -fno-tree-slp-vectorize.
PicturePoint ViewMapping::ToDevice(WorldPoint p) const {
    return {static_cast<float>(device_half_width_ + device_scale_ * (p.x - centre_.x)),
            static_cast<float>(device_half_height_ - device_scale_ * (p.y - centre_.y))};
}

double ViewMapping::ToDeviceLength(double length) const {
    return static_cast<float>(device_scale_ * length);
}

PicturePoint ViewMapping::ToLogical(WorldPoint p) const {
    return {half_width_ + camscale_ * (p.x - centre_.x),
            half_height_ - camscale_ * (p.y - centre_.y)};
}

WorldPoint ViewMapping::ToWorld(PicturePoint logical) const {
    return {centre_.x + (logical.x - half_width_) / camscale_,
            centre_.y + (half_height_ - logical.y) / camscale_};
}

}  // namespace Kornbel
