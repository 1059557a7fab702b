// Blasts set off by hand: where they may go, the crater they open in a pile,
// and storms of clicks that never push a disc out of the box.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "invariants.h"
#include "play/hand/blast_click.h"
#include "play/sandbox.h"
#include "play/state/state_hash.h"

namespace Kornbel::testing {
namespace {

TEST(HandBlasts, SetOffInsideTheBoxAndClearOfLiveOnes) {
    HandBlasts blasts;
    EXPECT_TRUE(blasts.SetOff({-20, 45}));  // on the corner: inside
    EXPECT_FALSE(blasts.SetOff({20.01, 0}));
    EXPECT_FALSE(blasts.SetOff({0, -45.01}));
    EXPECT_FALSE(blasts.SetOff({-20, 33.01}));  // would overlap the first
    EXPECT_TRUE(blasts.SetOff({-20, 33}));
    EXPECT_EQ(blasts.live().size(), 2u);
    EXPECT_EQ(HandBlasts::Opacity(blasts.live()[0]), 1);

    ElementStore store(kWindowBlocks);
    for (int step = 1; step < HandBlasts::kLife; ++step) blasts.Push(store);
    EXPECT_NEAR(HandBlasts::Opacity(blasts.live()[0]), 1.0 / HandBlasts::kLife, 1e-12);
    EXPECT_FALSE(blasts.SetOff({-20, 40}));
    blasts.Push(store);  // the end of both lives
    EXPECT_TRUE(blasts.live().empty());
    EXPECT_TRUE(blasts.SetOff({-20, 40}));
    blasts.Clear();
    EXPECT_TRUE(blasts.live().empty());
}

// The window's sandbox with a settled pile of discs of distinct kinds (none
// bond) on the floor, `rows` rows of six.
void SettlePile(Sandbox& sandbox, int rows) {
    ElementStore& store = sandbox.store();
    for (int i = 0; i < 6 * rows; ++i) {
        InitElement(store.elements(), i, store.pe_n() + store.wa_n(), true, 3,
                    -15 + 6 * (i % 6) + (i / 6 % 2), -41.9 + 6.1 * (i / 6), 0, 0, 0, 0);
        store.elements()[i].type = 100 + i;
        store.elements()[i].cluster_id = 1000 + i;
    }
    for (int frame = 0; frame < 60; ++frame) sandbox.Frame();
}

int CentresWithin(const ElementStore& store, WorldPoint at, double distance) {
    int count = 0;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& e = store.elements()[i];
        count += e.exists && std::hypot(e.x - at.x, e.y - at.y) < distance ? 1 : 0;
    }
    return count;
}

// A click inside a settled pile clears the discs from around it within a
// few frames: a crater wider than a disc, there to see at pace 1.
TEST(HandBlasts, ClickOpensACraterInASettledPile) {
    Sandbox sandbox;
    SettlePile(sandbox, 8);
    const WorldPoint at{0, -25};  // among the pile's middle rows
    ASSERT_GE(CentresWithin(sandbox.store(), at, 4.5), 1);
    ASSERT_TRUE(sandbox.BlastAt(at));
    int crater_frames = 0;
    for (int frame = 0; frame < 10; ++frame) {
        sandbox.Frame();
        crater_frames += CentresWithin(sandbox.store(), at, 4.5) == 0 ? 1 : 0;
    }
    // Five frames are a quarter of a second.
    EXPECT_GE(crater_frames, 5);
}

// Storms of clicks on a settled pile, for 300 frames: every disc stays in
// the box after every frame, and the blasts never take a bomb slot.
TEST(HandBlasts, ClickStormsKeepEveryDiscInTheBox) {
    const struct {
        const char* name;
        std::function<void(Sandbox&, int frame)> clicks;  // before each frame
    } storms[] = {
        {"one spot",
         [](Sandbox& s, int) {
             for (int k = 0; k < 20; ++k) s.BlastAt({0, -35});
         }},
        {"into a corner",
         [](Sandbox& s, int) {
             for (int k = 0; k < 20; ++k) s.BlastAt({-19, -44});
         }},
        {"a row along the floor",
         [](Sandbox& s, int frame) {
             for (int x = -20; x <= 20; x += 2) s.BlastAt({double(x), -40.0 + frame % 3});
         }},
        {"every bomb slot's worth over the pile",
         [](Sandbox& s, int) {
             for (int k = 0; k < kWindowBlocks.bomb_n; ++k) {
                 s.BlastAt({-20 + 40.0 * (k % 10) / 9, -45 + 30.0 * (k / 10) / 9});
             }
         }},
        {"while grabbing",
         [](Sandbox& s, int frame) {
             const double ms = frame * 50.0;
             if (frame == 0) s.GrabAt({s.store().elements()[8].x, s.store().elements()[8].y}, ms);
             s.MoveGrabTo({15.0 * std::sin(frame * 0.7), -30 + 10.0 * std::cos(frame * 0.5)}, ms);
             s.BlastAt({s.grab().cursor().x, s.grab().cursor().y - 4});
             s.BlastAt({-s.grab().cursor().x, -40});
             if (frame == 250) s.ReleaseGrab(ms + 10);
         }},
    };
    for (const auto& storm : storms) {
        Sandbox sandbox;
        SettlePile(sandbox, 8);
        for (int frame = 0; frame < 300; ++frame) {
            storm.clicks(sandbox, frame);
            sandbox.Frame();
            ASSERT_TRUE(AllParticlesInBox(sandbox.store())) << storm.name << ", frame " << frame;
            ASSERT_EQ(CheckInvariants(sandbox.store()), "") << storm.name;
        }
        const ElementStore& store = sandbox.store();
        for (int k = store.bomb_start(); k < store.size(); ++k) {
            // Only the game's bursts place bombs, and these discs never bond.
            EXPECT_FALSE(store.elements()[k].exists) << storm.name;
        }
    }
}

// The same clicks at the same frames give the same bits.
TEST(HandBlasts, SameClicksGiveTheSameBits) {
    const auto run = [] {
        Sandbox sandbox;
        SettlePile(sandbox, 6);
        for (int frame = 0; frame < 40; ++frame) {
            sandbox.BlastAt({-18.0 + frame, -40.0 + frame % 7});
            sandbox.Frame();
        }
        return HashStore(sandbox.store());
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace Kornbel::testing
