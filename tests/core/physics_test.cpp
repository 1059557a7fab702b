// A store's steps run with the store's physics: gravity, each contact law
// where it belongs, glue and bursts switched off.
#include "core/physics.h"

#include <gtest/gtest.h>

#include "core/element_store.h"
#include "core_fixture.h"

namespace Kornbel::testing {
namespace {

void StoreStep(CoreScene& s) { CalcStep(s.store, kTimeStep, s.param); }

TEST(StorePhysics, GravityOfTheSetPullsFromTheNextStep) {
    for (const double g : {0.0, 1.62, 9.80665, 30.0}) {
        SCOPED_TRACE(g);
        CoreScene s;
        s.Particle(0, 0, 0);
        Physics physics = kSpecifiedPhysics;
        physics.gravity = g;
        s.store.SetPhysics(physics);
        StoreStep(s);
        EXPECT_DOUBLE_EQ(s.e[0].vy, -g * kTimeStep);
        EXPECT_EQ(s.e[0].vx, 0);
    }
}

// Disc 0 moves into disc 1 and disc 2 into the floor, each by the same
// step: the first step's normal springs are kn times that approach, so
// doubling one law's kn doubles that spring alone.
TEST(StorePhysics, EachContactLawActsOnItsOwnPairs) {
    struct Case {
        const char* name;
        double particle_kn_factor, wall_kn_factor;
    } const cases[] = {{"specified", 1, 1}, {"discs", 2, 1}, {"walls", 1, 2}, {"both", 2, 2}};
    const auto springs = [](const Physics& physics) {
        CoreScene s;
        s.Wall(0, 0, -20, 0);
        s.Particle(0, -5.9, 10).dx = 0.05;
        s.Particle(1, 0, 10);
        s.Particle(2, 10, -17.02).dy = -0.05;
        s.store.SetPhysics(physics);
        StoreStep(s);
        return std::pair{s.e[0].spring_n[1], s.e[2].spring_n[s.WallSlot(0)]};
    };
    const auto [disc_spring, wall_spring] = springs(kSpecifiedPhysics);
    ASSERT_GT(disc_spring, 0);
    ASSERT_GT(wall_spring, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics physics = kSpecifiedPhysics;
        physics.particle_contact.kn *= c.particle_kn_factor;
        physics.wall_contact.kn *= c.wall_kn_factor;
        const auto [disc, wall] = springs(physics);
        EXPECT_DOUBLE_EQ(disc, c.particle_kn_factor * disc_spring);
        EXPECT_DOUBLE_EQ(wall, c.wall_kn_factor * wall_spring);
    }
}

TEST(StorePhysics, WithoutGlueTouchingDiscsOfOneKindStayPlainContacts) {
    CoreScene s;
    s.Particle(0, 0, 0).dx = 0.05;  // pressing on
    s.Particle(1, 5.9, 0);
    Physics physics = kSpecifiedPhysics;
    physics.glue = false;
    s.store.SetPhysics(physics);
    for (int k = 0; k < 3; ++k) StoreStep(s);
    EXPECT_EQ(s.Glues(), 0);
    EXPECT_NE(s.e[0].cluster_id, s.e[1].cluster_id);
    EXPECT_NE(s.e[0].spring_n[1], 0);  // still a contact with its history
    EXPECT_NE(s.e[0].vx, 0);
}

// A chain of three touched by a single of its kind: bursts on, all four go;
// off, the touch makes no bond and nothing vanishes.
TEST(StorePhysics, WithoutBurstsGroupsStopBelowTheBurstSize) {
    for (const bool bursts : {true, false}) {
        SCOPED_TRACE(bursts);
        CoreScene s;
        s.Particle(0, -6, 0);
        s.Particle(1, 0, 0);
        s.Particle(2, 6, 0);
        s.Bond(0, 1, 1, 0);
        s.Bond(1, 2, 1, 0);
        s.Particle(3, 0, 5.9).dy = -0.05;  // pressing on
        Physics physics = kSpecifiedPhysics;
        physics.bursts = bursts;
        s.store.SetPhysics(physics);
        StoreStep(s);
        if (bursts) {
            EXPECT_EQ(s.Particles(), 0);
            EXPECT_EQ(s.Bombs(), 4);
        } else {
            EXPECT_EQ(s.Particles(), 4);
            EXPECT_EQ(s.Bombs(), 0);
            EXPECT_EQ(s.Glues(), 2);
            EXPECT_EQ(s.e[3].cluster_size, 1);
            EXPECT_EQ(s.e[1].cluster_size, kBurstClusterSize - 1);
            EXPECT_NE(s.e[1].spring_n[3], 0);  // the touch is a contact
        }
    }
}

}  // namespace
}  // namespace Kornbel::testing
