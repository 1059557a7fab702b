// The info panel's scene figures: pressing contacts and the largest force,
// discs by kind.
#include "play/lab/contact_figures.h"

#include <gtest/gtest.h>

#include "core_fixture.h"

namespace Kornbel::testing {
namespace {

TEST(ContactFigures, CountsPressingContactsOfPresentElementsOnly) {
    CoreScene s;
    for (int w = 0; w < 4; ++w) s.Wall(w, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta);
    s.Particle(0, -10, -42, 1);
    s.Particle(1, -4, -42, 1);
    s.Particle(2, 10, -42, 3);
    s.Particle(3, 0, 0, 7);  // no kind of the drops
    EXPECT_EQ(MeasureContacts(s.store).contacts, 0);

    s.e[0].spring_n[1] = 250;              // pressing pair
    s.e[0].spring_n[s.WallSlot(3)] = 900;  // pressing on the floor
    s.e[1].spring_n[2] = -40;              // pulling: not pressing
    s.e[2].spring_n[s.WallSlot(1)] = 0;
    const ContactFigures figures = MeasureContacts(s.store);
    EXPECT_EQ(figures.contacts, 2);
    EXPECT_EQ(figures.largest_force, 900);

    s.e[1].exists = false;  // history toward a slot no longer in use
    EXPECT_EQ(MeasureContacts(s.store).contacts, 1);

    const std::array<int, 6> kinds = CountDiscsByKind(s.store);
    EXPECT_EQ(kinds, (std::array<int, 6>{0, 1, 0, 1, 0, 0}));
}

}  // namespace
}  // namespace Kornbel::testing
