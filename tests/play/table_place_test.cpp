// Where the help and the graph panel go: the border place that hides the
// fewest discs, clear of the other panels.
#include "play/picture/table_place.h"

#include <gtest/gtest.h>

#include <vector>

#include "core_fixture.h"

namespace Kornbel {
namespace {

// A 450 x 450 picture at home zoom (origin at (225, 225), 5 pixels a unit)
// and a table 100 pixels square: top right it covers x 25..45, y 25..45 of
// the world, top left x -45..-25, along the top x -10..10.
TEST(TablePlace, HidesTheFewestDiscsClearOfTheInfoPanel) {
    const ViewMapping view(PictureSize::OfImage(450, 450, 1), 5);
    const PictureExtent table{100, 100};
    const PictureRect info{{0, 0}, {150, 120}};
    const PictureRect everything{{0, 0}, {450, 450}};
    struct Case {
        const char* name;
        std::vector<WorldPoint> discs;
        std::vector<PictureRect> avoid;
        BorderPlace previous;
        BorderPlace expected;
    };
    const std::vector<WorldPoint> floor = {{-35, -40}, {0, -40}, {35, -40}};
    const Case cases[] = {
        {"pile on the floor: the first of the free places",
         floor,
         {},
         BorderPlace::kBottom,
         BorderPlace::kTopRight},
        {"among equals the previous place stays", floor, {}, BorderPlace::kTop, BorderPlace::kTop},
        {"a disc top right", {{35, 35}}, {}, BorderPlace::kTopRight, BorderPlace::kTopLeft},
        {"a rim reaching under the table counts",
         {{35, 22.5}},
         {},
         BorderPlace::kTopRight,
         BorderPlace::kTopLeft},
        {"a rim just short of it does not",
         {{35, 21.5}},
         {},
         BorderPlace::kTopRight,
         BorderPlace::kTopRight},
        {"clear of the info panel", {{35, 35}}, {info}, BorderPlace::kTopRight, BorderPlace::kTop},
        {"clear of the info panel and a panel along the top",
         {{35, 35}},
         {info, {{150, 0}, {300, 120}}},
         BorderPlace::kTopRight,
         BorderPlace::kRight},
        {"no place clear of it: the fewest discs",
         {{-35, 35}, {0, 35}, {35, 35}},
         {everything},
         BorderPlace::kTopRight,
         BorderPlace::kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::CoreScene scene(10, 4, 1, 1);
        for (std::size_t i = 0; i < c.discs.size(); ++i) {
            scene.Particle(static_cast<int>(i), c.discs[i].x, c.discs[i].y);
        }
        const BorderPlace place =
            LeastCoveringPlace(view, scene.e, scene.store.pe_n(), table, c.avoid, c.previous);
        EXPECT_EQ(place, c.expected);
    }
    // The places: against the edges or halfway along one, whole pixels.
    const PictureRect top = PlaceOnBorder({450, 451}, {101, 100}, BorderPlace::kTop);
    EXPECT_EQ(top.corner.x, 174);
    EXPECT_EQ(top.corner.y, 0);
    const PictureRect right = PlaceOnBorder({450, 451}, {101, 100}, BorderPlace::kRight);
    EXPECT_EQ(right.corner.x, 349);
    EXPECT_EQ(right.corner.y, 175);
}

}  // namespace
}  // namespace Kornbel
