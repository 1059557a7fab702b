#include "play/picture/view_mapping.h"

#include <gtest/gtest.h>

namespace Kornbel {
namespace {

const PictureSize kHome = PictureSize::OfImage(450, 450, 1);

// Screen coordinates are rounded to single precision. GCC 12's SLP
// vectorizer, packing the x and y conversions, can drop that rounding.
TEST(ViewMappingTest, ScreenCoordinatesAreRoundedToSinglePrecision) {
    const struct {
        double x, y, scale;
    } cases[] = {
        {-1.19995339208241, 1.19995339208241, 5},
        {0.1, -0.2, 7.5},
        {-24.9000000002, 24.9000000002, 5},
        {3.3333333333, 1e-7, 288.325},
    };
    for (const auto& c : cases) {
        const PicturePoint p = ViewMapping(kHome, c.scale).ToDevice({c.x, c.y});
        SCOPED_TRACE(c.x);
        EXPECT_EQ(p.x, static_cast<double>(static_cast<float>(p.x)));
        EXPECT_EQ(p.y, static_cast<double>(static_cast<float>(p.y)));
    }
    EXPECT_EQ(ViewMapping(kHome, 5).ToDevice({-1.19995339208241, 0}).x, 219.00022888183594);
}

// The box of the window at home zoom: origin at the centre, the side walls at
// 125 and 325, the floor and top on the edges; the same places in logical
// pixels at ratio 2, twice the device pixels; the pointer maps back.
TEST(ViewMappingTest, OneMappingForDrawingAndPointer) {
    const struct {
        WorldPoint world;
        PicturePoint logical;
    } cases[] = {
        {{0, 0}, {225, 225}},
        {{-20, 45}, {125, 0}},
        {{20, -45}, {325, 450}},
        {{0, 40}, {225, 25}},
    };
    for (const double ratio : {1.0, 2.0}) {
        const ViewMapping view(PictureSize::OfImage(450 * ratio, 450 * ratio, ratio), 5);
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "ratio " << ratio << " at " << c.world.x << ", " << c.world.y);
            const PicturePoint device = view.ToDevice(c.world);
            EXPECT_EQ(device.x, c.logical.x * ratio);
            EXPECT_EQ(device.y, c.logical.y * ratio);
            const PicturePoint logical = view.ToLogical(c.world);
            EXPECT_EQ(logical.x, c.logical.x);
            EXPECT_EQ(logical.y, c.logical.y);
            EXPECT_EQ(view.ToWorld(logical), c.world);
        }
        EXPECT_EQ(view.ToDeviceLength(3), 15 * ratio);
        EXPECT_EQ(view.VisibleHalfSize(), (WorldPoint{45, 45}));
    }
}

// A view centred elsewhere shows that point at the picture's centre and moves
// everything else with it; the visible size does not change.
TEST(ViewMappingTest, CentreMovesTheView) {
    const ViewMapping view(kHome, 10, {-10, 20});
    EXPECT_EQ(view.ToDevice({-10, 20}).x, 225);
    EXPECT_EQ(view.ToDevice({-10, 20}).y, 225);
    EXPECT_EQ(view.ToDevice({-20, 45}).x, 125);
    EXPECT_EQ(view.ToDevice({-20, 45}).y, -25);
    EXPECT_EQ(view.ToWorld({125, -25}), (WorldPoint{-20, 45}));
    EXPECT_EQ(view.VisibleHalfSize(), (WorldPoint{22.5, 22.5}));
}

}  // namespace
}  // namespace Kornbel
