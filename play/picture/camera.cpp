/*
 * Keeps the view state (picture size, zoom step count with its scale, and the world point at the
 * centre) and changes it one step at a time. Home must run after SetPictureSize: until then
 * camscale_ stays 0 and zooms and pans change nothing visible.
 */
#include "play/picture/camera.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"

namespace Kornbel {

bool Camera::SetPictureSize(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) return false;
    // A new size resets the device ratio to 1 and the device size to the truncated logical size.
    picture_ = {width, height, 1, static_cast<int>(width), static_cast<int>(height)};
    return true;
}

bool Camera::SetDevicePixels(int width, int height, double ratio) {
    if (width <= 0 || height <= 0 || !(ratio > 0) || !std::isfinite(ratio)) return false;
    picture_.ratio = ratio;
    picture_.device_width = width;
    picture_.device_height = height;
    return true;
}

void Camera::Home() {
    // For example, a width of 900 gives 900 / 90 = 10 logical pixels per length unit.
    camscale_ = picture_.width / lc;
    zoom_level_ = 0;
    centre_ = {};
}

bool Camera::GoHome() {
    if (zoom_level_ == 0 && centre_.x == 0 && centre_.y == 0) return false;
    Home();
    return true;
}

bool Camera::ZoomIn() {
    if (zoom_level_ == kMaxZoomSteps) return false;
    ++zoom_level_;
    camscale_ *= kZoomFactor;
    return true;
}

bool Camera::ZoomOut() {
    if (zoom_level_ == -kMaxZoomSteps) return false;
    --zoom_level_;
    camscale_ /= kZoomFactor;
    return true;
}

void Camera::ZoomTo(int steps) {
    Home();
    // Stepping from home, rather than scaling once, repeats the same multiplications as clicks do;
    // each loop stops early at a bound.
    while (zoom_level_ < steps && ZoomIn()) {
    }
    while (zoom_level_ > steps && ZoomOut()) {
    }
}

bool Camera::ZoomAbout(WorldPoint at, bool in) {
    if (!IsFinite(at)) return false;
    const double before = camscale_;
    if (!(in ? ZoomIn() : ZoomOut())) return false;
    // at + (centre - at) * before / camscale shows `at` where it was.
    const double keep = before / camscale_;
    // With camscale_ 0 before and after, keep is 0/0, which is NaN.
    if (!std::isfinite(keep)) return true;  // no picture size yet: nothing is shown
    const WorldPoint centre{at.x + (centre_.x - at.x) * keep, at.y + (centre_.y - at.y) * keep};
    // Going through PanBy keeps the new centre clamped to the box.
    PanBy({centre_.x - centre.x, centre_.y - centre.y});
    return true;
}

bool Camera::ZoomStepsAbout(WorldPoint at, std::int64_t steps) {
    const std::int64_t span = std::clamp<std::int64_t>(steps, -kZoomSpan, kZoomSpan);
    bool changed = false;
    // ZoomAbout comes first so that `||` never skips the step.
    for (std::int64_t i = 0; i < span; ++i) changed = ZoomAbout(at, true) || changed;
    for (std::int64_t i = 0; i > span; --i) changed = ZoomAbout(at, false) || changed;
    return changed;
}

bool Camera::PanBy(WorldPoint by) {
    if (!IsFinite(by)) return false;
    // Within the box, the drawing's coordinates stay as sane as at home: no
    // more than the box's size plus the picture's away from the origin.
    const WorldPoint centre{std::clamp(centre_.x - by.x, -kBoxHalfWidth, kBoxHalfWidth),
                            std::clamp(centre_.y - by.y, -kBoxHalfHeight, kBoxHalfHeight)};
    if (centre.x == centre_.x && centre.y == centre_.y) return false;
    centre_ = centre;
    return true;
}

// Pixel y grows downward, hence the minus. With camscale_ 0 the result is infinite, and PanBy
// refuses it.
bool Camera::PanByPixels(double dx, double dy) { return PanBy({dx / camscale_, -dy / camscale_}); }

}  // namespace Kornbel
