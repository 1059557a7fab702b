// What the picture shows of the world: the picture's size in logical and
// device pixels, the zoom as steps from home and the world point at the
// picture's centre, both within their bounds. One camera serves the drawing,
// the pointer, the buttons and a saved moment's zoom alike.
#pragma once

#include <cstdint>

#include "play/hand/hand.h"
#include "play/picture/view_mapping.h"

namespace Kornbel {

class Camera {
public:
    // The home zoom shows `lc` length units across the picture's width.
    static constexpr double lc = 90.0;
    // Each zoom step multiplies or divides the zoom by this.
    static constexpr double kZoomFactor = 1.5;
    // Zoom steps from one bound to the other: more at once change nothing more.
    static constexpr int kZoomSpan = 2 * kMaxZoomSteps;

    // The picture's size in logical pixels, for the home zoom and the
    // pointer, shown one device pixel per logical pixel until
    // SetDevicePixels says otherwise; a size not finite or below 0 is
    // refused (false) and the old one kept.
    bool SetPictureSize(double width, double height);
    // The image the picture is drawn on: `width` x `height` device pixels at
    // `ratio` device pixels per logical pixel; a size or ratio not above 0
    // (or not finite) is refused (false) and the old one kept.
    bool SetDevicePixels(int width, int height, double ratio);
    const PictureSize& picture() const { return picture_; }

    // The home view: the home zoom, the box's centre at the picture's centre.
    void Home();
    // Back to the home view; whether the view changed.
    bool GoHome();
    // One step about the picture's centre, unless the zoom is at its bound;
    // whether the zoom changed.
    bool ZoomIn();
    bool ZoomOut();
    // The home view, then `steps` steps from it (within the bounds): the
    // same factor, bit for bit, as that many clicks from home.
    void ZoomTo(int steps);
    // One step in or out about the world point `at`, which stays where it is
    // in the picture; whether the view changed.
    bool ZoomAbout(WorldPoint at, bool in);
    // `steps` steps about `at`, in while above 0, at most kZoomSpan of them;
    // whether the view changed.
    bool ZoomStepsAbout(WorldPoint at, std::int64_t steps);
    // A drag: the world moves `by` length units with the pointer. The
    // picture's centre stays within the box; whether the view changed.
    bool PanBy(WorldPoint by);
    // The same drag by (`dx`, `dy`) logical pixels, y down.
    bool PanByPixels(double dx, double dy);
    // ZoomAbout and the pans refuse a move not finite: false, the view as it was.

    WorldPoint centre() const { return centre_; }   // the world point at the picture's centre
    double camscale() const { return camscale_; }   // logical pixels per length unit
    int zoom_level() const { return zoom_level_; }  // steps from home

    // The view of the picture between the world and its pixels.
    ViewMapping View() const { return ViewMapping(picture_, camscale_, centre_); }

private:
    PictureSize picture_;
    double camscale_ = 0;  // 0 until the picture's size is known and Home runs
    WorldPoint centre_;
    int zoom_level_ = 0;  // within +-kMaxZoomSteps
};

}  // namespace Kornbel
