// Between the world and the picture, both ways: the one view mapping of the
// drawing, the pointer and the zoom.
#pragma once

#include "play/hand/hand.h"
#include "play/picture/frame_draw.h"

namespace Kornbel {

// Zoom steps either way from the home zoom: ten keep the drawing within sane
// pixel coordinates (about 288 down to 0.087 pixels per unit from the home
// zoom of 5).
inline constexpr int kMaxZoomSteps = 10;

// A picture's size in logical pixels (the toolkit's unit of layout and of
// pointer positions) and in the device pixels of the image it is drawn on.
struct PictureSize {
    double width = 0;  // logical pixels
    double height = 0;
    double ratio = 1;  // device pixels per logical pixel
    int device_width = 0;
    int device_height = 0;

    // An image `device_width` x `device_height` shown at `ratio`.
    static PictureSize OfImage(int device_width, int device_height, double ratio) {
        return {device_width / ratio, device_height / ratio, ratio, device_width, device_height};
    }
};

// The world point `centre` is shown at the picture's centre, world y points
// up and picture y down, and `camscale` logical pixels (camscale x ratio
// device pixels) show one length unit.
class ViewMapping {
public:
    ViewMapping(const PictureSize& picture, double camscale, WorldPoint centre = {});

    // Device pixels, for drawing. Computed in double and rounded to single
    // precision, so that where a disc lands does not hang on the last bits
    // of a double.
    PicturePoint ToDevice(WorldPoint p) const;
    double ToDeviceLength(double length) const;

    // Logical pixels, in double precision: the pointer's frame.
    PicturePoint ToLogical(WorldPoint p) const;
    WorldPoint ToWorld(PicturePoint logical) const;

    // Half the width and height of the world shown, in length units.
    WorldPoint VisibleHalfSize() const {
        return {device_half_width_ / device_scale_, device_half_height_ / device_scale_};
    }
    // The whole picture in device pixels.
    PictureExtent DeviceExtent() const { return {2 * device_half_width_, 2 * device_half_height_}; }
    WorldPoint centre() const { return centre_; }
    double camscale() const { return camscale_; }
    double ratio() const { return ratio_; }

    bool operator==(const ViewMapping&) const = default;

private:
    double half_width_, half_height_;                // logical pixels
    double device_half_width_, device_half_height_;  // device pixels
    double camscale_;                                // logical pixels per length unit
    double device_scale_;                            // device pixels per length unit
    double ratio_;
    WorldPoint centre_;
};

}  // namespace Kornbel
