// The camera: zoom about a point keeps that point in place, a pan in pixels
// moves the world with the pointer, and the zoom and the centre keep within
// their bounds.
#include "play/picture/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/constants.h"

namespace Kornbel {
namespace {

Camera HomeCamera(int device_side = 450, double ratio = 1) {
    Camera camera;
    camera.SetPictureSize(450, 450);
    camera.SetDevicePixels(device_side, device_side, ratio);
    camera.Home();
    return camera;
}

// Wherever the pointer is and however far the view has moved, each step in
// or out leaves the world point under it at the same logical and device
// pixels.
TEST(CameraTest, ZoomAboutAPointKeepsItInPlace) {
    const WorldPoint points[] = {{0, 0}, {-18, -40}, {19.5, 44}, {7.25, -3.5}};
    for (const double ratio : {1.0, 2.0, 1.25}) {
        for (const WorldPoint at : points) {
            SCOPED_TRACE(::testing::Message()
                         << "ratio " << ratio << " at " << at.x << ", " << at.y);
            Camera camera = HomeCamera(static_cast<int>(450 * ratio), ratio);
            camera.PanBy({3, -2});
            const PicturePoint logical = camera.View().ToLogical(at);
            const PicturePoint device = camera.View().ToDevice(at);
            for (const bool in : {true, true, true, false, false, false, false}) {
                ASSERT_TRUE(camera.ZoomAbout(at, in));
                const PicturePoint now = camera.View().ToLogical(at);
                EXPECT_NEAR(now.x, logical.x, 1e-9);
                EXPECT_NEAR(now.y, logical.y, 1e-9);
                EXPECT_NEAR(camera.View().ToDevice(at).x, device.x, 1e-3 * ratio);
                EXPECT_NEAR(camera.View().ToDevice(at).y, device.y, 1e-3 * ratio);
            }
            EXPECT_EQ(camera.zoom_level(), -1);
        }
    }
}

// A drag by pixels moves the world point under the pointer along with it,
// and the drag back returns the view to where it was; y runs down in the
// picture and up in the world.
TEST(CameraTest, PanByPixelsFollowsThePointerAndRoundTrips) {
    const struct {
        int zoom;
        double dx, dy;
    } cases[] = {{0, 10, 0}, {0, 0, -25}, {3, -40, 17.5}, {-2, 3, 4}, {10, 120, -80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " by " << c.dx << ", " << c.dy);
        Camera camera = HomeCamera(900, 2);
        camera.ZoomTo(c.zoom);
        const PicturePoint grip{200, 260};
        const WorldPoint held = camera.View().ToWorld(grip);
        const WorldPoint centre = camera.centre();
        ASSERT_TRUE(camera.PanByPixels(c.dx, c.dy));
        const PicturePoint moved = camera.View().ToLogical(held);
        EXPECT_NEAR(moved.x, grip.x + c.dx, 1e-9);
        EXPECT_NEAR(moved.y, grip.y + c.dy, 1e-9);
        ASSERT_TRUE(camera.PanByPixels(-c.dx, -c.dy));
        EXPECT_NEAR(camera.centre().x, centre.x, 1e-12);
        EXPECT_NEAR(camera.centre().y, centre.y, 1e-12);
        EXPECT_EQ(camera.zoom_level(), c.zoom);
    }
}

// The zoom stays within kMaxZoomSteps of home and the centre within the
// box, however far the steps, the wheel's turns or the drags go; a run of
// steps to a level gives the bits of that many clicks.
TEST(CameraTest, ZoomAndCentreKeepWithinTheirBounds) {
    Camera camera = HomeCamera();
    EXPECT_EQ(camera.camscale(), 450 / Camera::lc);
    EXPECT_TRUE(camera.ZoomStepsAbout({5, 5}, 1'000'000'000'000));
    EXPECT_EQ(camera.zoom_level(), kMaxZoomSteps);
    EXPECT_FALSE(camera.ZoomIn());
    EXPECT_FALSE(camera.ZoomStepsAbout({5, 5}, 3));
    EXPECT_TRUE(camera.ZoomStepsAbout({-19, 44}, -Camera::kZoomSpan));
    EXPECT_EQ(camera.zoom_level(), -kMaxZoomSteps);
    EXPECT_FALSE(camera.ZoomOut());
    EXPECT_LE(std::abs(camera.centre().x), kBoxHalfWidth);
    EXPECT_LE(std::abs(camera.centre().y), kBoxHalfHeight);

    // The world dragged far right and down: the centre stops at the box's
    // top-left corner, then far the other way at the bottom-right one.
    EXPECT_TRUE(camera.PanByPixels(1e9, 1e9));
    EXPECT_EQ(camera.centre(), (WorldPoint{-kBoxHalfWidth, kBoxHalfHeight}));
    EXPECT_FALSE(camera.PanByPixels(5, 5));
    EXPECT_TRUE(camera.PanByPixels(-1e9, -1e9));
    EXPECT_EQ(camera.centre(), (WorldPoint{kBoxHalfWidth, -kBoxHalfHeight}));

    for (const int level : {-kMaxZoomSteps, -3, 0, 4, kMaxZoomSteps}) {
        Camera clicked = HomeCamera();
        for (int i = 0; i < std::abs(level); ++i) level > 0 ? clicked.ZoomIn() : clicked.ZoomOut();
        camera.ZoomTo(level);
        EXPECT_EQ(camera.camscale(), clicked.camscale());
        EXPECT_EQ(camera.zoom_level(), level);
        EXPECT_EQ(camera.centre(), (WorldPoint{0, 0}));
    }
    EXPECT_TRUE(camera.GoHome());
    EXPECT_FALSE(camera.GoHome());
}

// Sizes, ratios and moves that are not sound change nothing.
TEST(CameraTest, UnsoundPicturesAndMovesAreRefused) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    Camera camera = HomeCamera(900, 2);
    camera.ZoomIn();
    const struct {
        int width, height;
        double ratio;
    } devices[] = {{0, 900, 2},    {900, -1, 2},     {900, 900, 0},
                   {900, 900, -2}, {900, 900, kNaN}, {900, 900, kInf}};
    for (const auto& d : devices) EXPECT_FALSE(camera.SetDevicePixels(d.width, d.height, d.ratio));
    for (const double bad : {kNaN, kInf, -kInf}) {
        EXPECT_FALSE(camera.SetPictureSize(bad, 450));
        EXPECT_FALSE(camera.SetPictureSize(450, bad));
        EXPECT_FALSE(camera.PanByPixels(bad, 0));
        EXPECT_FALSE(camera.PanByPixels(0, bad));
        EXPECT_FALSE(camera.ZoomAbout({bad, 0}, true));
        EXPECT_FALSE(camera.ZoomStepsAbout({0, bad}, 2));
    }
    EXPECT_FALSE(camera.SetPictureSize(-1, 450));
    const PictureSize& picture = camera.picture();
    EXPECT_EQ(picture.width, 450);
    EXPECT_EQ(picture.ratio, 2);
    EXPECT_EQ(picture.device_width, 900);
    EXPECT_EQ(camera.zoom_level(), 1);
    EXPECT_EQ(camera.centre(), (WorldPoint{0, 0}));
}

}  // namespace
}  // namespace Kornbel
