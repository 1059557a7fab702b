#include "disc_grab.h"

#include <gtest/gtest.h>

#include <cmath>

#include "blast_click.h"
#include "core_fixture.h"

namespace Kornbel {
namespace {

using testing::CoreScene;

constexpr double kDt = 0.005;

// A box of four walls with a few discs resting on nothing in particular.
class GrabTest : public ::testing::Test {
protected:
    GrabTest() {
        for (int w = 0; w < 4; ++w) {
            s.Wall(w, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta);
        }
        s.Particle(0, -10, -40);
        s.Particle(1, -8, -40);  // overlaps 0 and lies over it in the picture
        s.Particle(2, 10, -40);
    }

    // Time steps with the pull before and the check after each, as a frame runs them.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            grab.Pull(s.store, kDt);
            s.Step(kDt);
            grab.LetGoIfGone(s.store);
        }
    }
    bool AllDiscsInBox() const {
        for (int i = 0; i < s.store.pe_n(); ++i) {
            const Element& e = s.e[i];
            if (e.exists && !InsideBox({e.x, e.y})) return false;
        }
        return true;
    }

    CoreScene s;
    DiscGrab grab;
};

TEST_F(GrabTest, GrabTakesTheTopmostDiscUnderTheCursor) {
    const struct {
        WorldPoint at;
        int slot;  // -1: nothing held
    } cases[] = {
        {{-12, -40}, 0}, {{-9, -40}, 1},     {{-5.5, -40}, 1}, {{10, -37}, 2},
        {{0, 0}, -1},    {{-10, -43.5}, -1}, {{25, -40}, -1},
    };
    for (const auto& c : cases) {
        DiscGrab g;
        g.Grab(s.store, c.at);
        EXPECT_EQ(g.holding() ? g.slot() : -1, c.slot) << c.at.x << ", " << c.at.y;
    }
}

// Held, the disc follows the cursor; released, it falls back.
TEST_F(GrabTest, HeldDiscFollowsTheCursorUntilReleased) {
    grab.Grab(s.store, {10, -40});
    grab.MoveTo({10, 0});
    Steps(600);
    EXPECT_NEAR(s.e[2].x, 10, 0.5);
    EXPECT_NEAR(s.e[2].y, 0, 0.5);

    grab.Release();
    Steps(600);
    EXPECT_LT(s.e[2].y, -40);
}

// Dragged far outside the box at full pull, the disc runs into the wall at
// its speed limit and stays inside; so do the discs it pushes.
TEST_F(GrabTest, PullNeverTakesADiscThroughAWall) {
    grab.Grab(s.store, {-8, -40});
    ASSERT_TRUE(grab.holding());
    const WorldPoint far_away[] = {{1e6, -40}, {-1e6, 0}, {0, 1e6}, {0, -1e6}, {1e6, 1e6}};
    for (const WorldPoint& cursor : far_away) {
        grab.MoveTo(cursor);
        double top_speed = 0;
        for (int i = 0; i < 800; ++i) {
            Steps(1);
            top_speed = std::max(top_speed, std::hypot(s.e[1].vx, s.e[1].vy));
            ASSERT_TRUE(AllDiscsInBox()) << cursor.x << ", " << cursor.y << " step " << i;
        }
        EXPECT_LT(top_speed, 25) << cursor.x << ", " << cursor.y;
    }
    EXPECT_TRUE(grab.holding());
}

// A held disc that bursts is let go at once; the disc that later takes its
// slot is not held.
TEST_F(GrabTest, BurstOfTheHeldDiscEndsTheGrab) {
    grab.Grab(s.store, {10, -40});
    grab.MoveTo({0, 0});
    BurstCluster(s.e, 2, s.store.bomb_start(), s.store.bomb_start() + s.store.bomb_n());
    grab.LetGoIfGone(s.store);
    EXPECT_FALSE(grab.holding());

    AddParticle(s.e, 0, s.store.pe_n(), s.store.wa_n());
    AddParticle(s.e, 0, s.store.pe_n(), s.store.wa_n());
    AddParticle(s.e, 0, s.store.pe_n(), s.store.wa_n());  // slot 2 again
    ASSERT_TRUE(s.e[2].exists);
    Steps(1);
    EXPECT_EQ(s.e[2].vx, 0);  // no pull toward (0, 0)
}

TEST(BlastClick, BlastTakesTheLowestFreeBombSlotInsideTheBox) {
    CoreScene s(20, 4, 10, 3);
    s.Bomb(0, 1, 1);
    ASSERT_TRUE(SetOffBlast(s.store, {-20, 45}));  // on the corner: inside
    const Element& blast = s.BombSlot(1);
    EXPECT_TRUE(blast.exists);
    EXPECT_EQ(blast.x, -20);
    EXPECT_EQ(blast.y, 45);
    EXPECT_EQ(blast.r, 6);
    EXPECT_EQ(blast.life, 100);

    EXPECT_FALSE(SetOffBlast(s.store, {20.01, 0}));  // outside the box
    EXPECT_FALSE(SetOffBlast(s.store, {0, -45.01}));
    EXPECT_FALSE(s.BombSlot(2).exists);
    EXPECT_TRUE(SetOffBlast(s.store, {3, 4}));
    EXPECT_FALSE(SetOffBlast(s.store, {5, 6}));  // every slot in use
    EXPECT_EQ(s.BombSlot(2).x, 3);
}

}  // namespace
}  // namespace Kornbel
