// The sandbox as a front end drives it: actions of the control table, the
// zoom's steps and bounds, reset, bursts counted, the mouse's grab and blast.
#include "play/sandbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "burst_scene.h"
#include "play/state/state_hash.h"

namespace Kornbel::testing {
namespace {

class SandboxTest : public ::testing::Test {
protected:
    SandboxTest() { sandbox.camera().SetPictureSize(450, 450); }
    void RestoreHome() { sandbox.camera().Home(); }
    Sandbox sandbox;
};

TEST_F(SandboxTest, StartStopOnlySwitchesRunning) {
    EXPECT_FALSE(sandbox.running());
    EXPECT_FALSE(sandbox.Stop());
    EXPECT_TRUE(sandbox.Act(Action::kStartStop).timing);
    EXPECT_TRUE(sandbox.running());
    EXPECT_FALSE(sandbox.Start());  // START while running changes nothing
    EXPECT_TRUE(sandbox.Act(Action::kStartStop).timing);
    EXPECT_FALSE(sandbox.running());
    EXPECT_EQ(sandbox.schedule().step(), 0);
}

// N makes a frame only while stopped; the pace keys keep a run running.
TEST_F(SandboxTest, SingleFrameOnlyWhileStopped) {
    EXPECT_TRUE(sandbox.Act(Action::kSingleFrame).frame);
    EXPECT_EQ(sandbox.schedule().step(), 10);
    EXPECT_EQ(sandbox.schedule().tickCount(), 1);
    sandbox.Start();
    const struct {
        Action action;
        Pace pace;
    } paces[] = {{Action::kPaceRealTime, Pace::kRealTime},
                 {Action::kPaceThreeTimes, Pace::kThreeTimes},
                 {Action::kPaceTenTimes, Pace::kTenTimes},
                 {Action::kPaceFastest, Pace::kFastest}};
    for (const auto& p : paces) {
        EXPECT_TRUE(sandbox.Act(p.action).timing);
        EXPECT_EQ(sandbox.pace(), p.pace);
        EXPECT_TRUE(sandbox.running());
    }
    EXPECT_FALSE(sandbox.Act(Action::kSingleFrame).frame);
    EXPECT_EQ(sandbox.schedule().step(), 10);
}

// Home shows 90 units across the picture; each step is a factor of 1.5 and
// a step back returns the exact home zoom; ten steps either way at most.
TEST_F(SandboxTest, ZoomStepsWithinTenOfHome) {
    RestoreHome();
    EXPECT_EQ(sandbox.camera().camscale(), 5);
    EXPECT_TRUE(sandbox.Act(Action::kZoomIn).zoom);
    EXPECT_EQ(sandbox.camera().camscale(), 7.5);
    EXPECT_TRUE(sandbox.Act(Action::kZoomOut).zoom);
    EXPECT_EQ(sandbox.camera().camscale(), 5);
    for (int i = 0; i < 12; ++i) sandbox.camera().ZoomIn();
    EXPECT_EQ(sandbox.camera().camscale(), 288.3251953125);
    EXPECT_EQ(sandbox.camera().zoom_level(), kMaxZoomSteps);
    EXPECT_FALSE(sandbox.Act(Action::kZoomIn).zoom);
    for (int i = 0; i < 25; ++i) sandbox.camera().ZoomOut();
    EXPECT_EQ(sandbox.camera().zoom_level(), -kMaxZoomSteps);
    EXPECT_NEAR(sandbox.camera().camscale(), 5 / 57.6650390625, 1e-15);
    EXPECT_EQ(sandbox.camera().View().ToWorld({225, 225}).x, 0);
}

// Reset: the starting scene, stopped, home zoom, held disc let go, bursts
// counted afresh; the tick count, pace and overlays carry on.
TEST_F(SandboxTest, ResetKeepsTicksPaceAndOverlays) {
    RestoreHome();
    PlaceFourOfAKind(sandbox.store(), 10, 30, true);
    sandbox.Frame();
    EXPECT_EQ(sandbox.burst_since_reset(), 4);
    sandbox.Act(Action::kZoomIn);
    sandbox.Act(Action::kPaceTenTimes);
    sandbox.Act(Action::kToggleInfo);
    sandbox.GrabAt({-15, 0}, 0);
    sandbox.Start();

    const ActionEffect effect = sandbox.Act(Action::kReset);
    EXPECT_TRUE(effect.timing && effect.zoom);
    EXPECT_FALSE(sandbox.running());
    EXPECT_EQ(sandbox.camera().camscale(), 5);
    EXPECT_FALSE(sandbox.grab().holding());
    EXPECT_EQ(sandbox.burst_since_reset(), 0);
    EXPECT_EQ(sandbox.schedule().step(), 0);
    EXPECT_EQ(sandbox.schedule().tickCount(), 1);
    EXPECT_EQ(sandbox.pace(), Pace::kTenTimes);
    EXPECT_TRUE(sandbox.overlays().info);

    Sandbox fresh;  // the blasts of the burst run on, as RESET leaves bombs alone
    for (int i = 0; i < fresh.store().bomb_start(); ++i) {
        EXPECT_EQ(sandbox.store().elements()[i].exists, fresh.store().elements()[i].exists) << i;
    }
}

// Each toggle flips its own switch alone and asks for a redraw.
TEST_F(SandboxTest, TogglesFlipOneSwitchEach) {
    const struct {
        Action action;
        bool OverlaySwitches::*shown;
    } toggles[] = {
        {Action::kToggleForceChains, &OverlaySwitches::force_chains},
        {Action::kToggleBlasts, &OverlaySwitches::blasts},
        {Action::kToggleInfo, &OverlaySwitches::info},
        {Action::kToggleHelp, &OverlaySwitches::help},
        {Action::kToggleKinds, &OverlaySwitches::kinds},
        {Action::kToggleGraph, &OverlaySwitches::graph},
        {Action::kToggleParameters, &OverlaySwitches::parameters},
    };
    for (const auto& t : toggles) {
        EXPECT_TRUE(sandbox.Act(t.action).picture);
        int on = 0;
        for (const auto& other : toggles) on += sandbox.overlays().*other.shown ? 1 : 0;
        EXPECT_TRUE(sandbox.overlays().*t.shown);
        EXPECT_EQ(on, 1);
        const Overlays drawn = sandbox.Shown().overlays;
        EXPECT_EQ(drawn.force_chains, sandbox.overlays().force_chains);
        EXPECT_EQ(drawn.blasts, sandbox.overlays().blasts);
        EXPECT_EQ(drawn.kinds, sandbox.overlays().kinds);
        // The graph panel is handed the sandbox's own samples while on.
        EXPECT_EQ(sandbox.Shown().graph,
                  sandbox.overlays().graph ? &sandbox.series().samples() : nullptr);
        EXPECT_EQ(sandbox.Shown().parameters.empty(), !sandbox.overlays().parameters);
        sandbox.Act(t.action);
        EXPECT_FALSE(sandbox.overlays().*t.shown);
    }
}

// Escape takes the help, the info and graph panels away, and nothing else; the close
// action only asks the front end to close.
TEST_F(SandboxTest, EscapeHidesThePanelsAndCloseOnlyAsks) {
    EXPECT_FALSE(sandbox.Act(Action::kHidePanels).picture);  // nothing shown
    sandbox.Act(Action::kToggleHelp);
    sandbox.Act(Action::kToggleInfo);
    sandbox.Act(Action::kToggleForceChains);
    EXPECT_TRUE(sandbox.Act(Action::kHidePanels).picture);
    EXPECT_FALSE(sandbox.overlays().help);
    EXPECT_FALSE(sandbox.overlays().info);
    sandbox.Act(Action::kToggleGraph);
    EXPECT_TRUE(sandbox.Act(Action::kHidePanels).picture);
    EXPECT_FALSE(sandbox.overlays().graph);
    sandbox.Act(Action::kToggleParameters);
    EXPECT_TRUE(sandbox.Act(Action::kHidePanels).picture);
    EXPECT_FALSE(sandbox.overlays().parameters);
    EXPECT_TRUE(sandbox.overlays().force_chains);

    sandbox.Start();
    const ActionEffect close = sandbox.Act(Action::kClose);
    EXPECT_TRUE(close.close);
    EXPECT_TRUE(sandbox.running());
}

// The wheel zooms about the pointer, a drag moves the view within the box,
// Home (and RESET) go back to the home view; the buttons zoom about the
// picture's centre, wherever it is.
TEST_F(SandboxTest, ViewZoomsAboutThePointerAndPansWithinTheBox) {
    RestoreHome();
    ASSERT_TRUE(sandbox.camera().SetDevicePixels(900, 900, 2));
    const WorldPoint corner{-18, -40};
    const PicturePoint before = sandbox.camera().View().ToLogical(corner);
    for (int notch = 0; notch < 3; ++notch) EXPECT_TRUE(sandbox.camera().ZoomAbout(corner, true));
    const PicturePoint after = sandbox.camera().View().ToLogical(corner);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_EQ(sandbox.camera().zoom_level(), 3);

    const WorldPoint centre = sandbox.camera().centre();
    EXPECT_TRUE(sandbox.camera().ZoomIn());  // about the picture's centre
    EXPECT_EQ(sandbox.camera().centre().x, centre.x);
    EXPECT_EQ(sandbox.camera().centre().y, centre.y);

    EXPECT_TRUE(sandbox.camera().PanBy({-1000, 1000}));  // dragged far: the centre stops at the box
    EXPECT_EQ(sandbox.camera().centre().x, 20);
    EXPECT_EQ(sandbox.camera().centre().y, -45);
    EXPECT_FALSE(sandbox.camera().PanBy({-5, 5}));
    for (int notch = 0; notch < 30; ++notch) sandbox.camera().ZoomAbout({-20, 45}, false);
    EXPECT_EQ(sandbox.camera().zoom_level(), -kMaxZoomSteps);
    EXPECT_LE(std::abs(sandbox.camera().centre().x), 20);
    EXPECT_LE(std::abs(sandbox.camera().centre().y), 45);

    const ActionEffect home = sandbox.Act(Action::kGoHome);
    EXPECT_TRUE(home.zoom && home.picture);
    EXPECT_EQ(sandbox.camera().zoom_level(), 0);
    EXPECT_EQ(sandbox.camera().camscale(), 450 / Camera::lc);
    EXPECT_EQ(sandbox.camera().centre().x, 0);
    EXPECT_EQ(sandbox.camera().centre().y, 0);
    EXPECT_FALSE(sandbox.Act(Action::kGoHome).picture);

    sandbox.camera().PanBy({3, 4});
    sandbox.Reset();
    EXPECT_EQ(sandbox.camera().centre().y, 0);
}

// The left button holds the disc under it until let go, one disc at a time;
// the right button sets off a blast inside the box only.
TEST_F(SandboxTest, GrabAndBlastAtWorldPoints) {
    EXPECT_FALSE(sandbox.GrabAt({0, 30}, 0));  // no disc there
    EXPECT_FALSE(sandbox.MoveGrabTo({0, 30}, 10));
    EXPECT_TRUE(sandbox.GrabAt({-15, 0}, 20));  // disc 0
    EXPECT_EQ(sandbox.grab().slot(), 0);
    EXPECT_FALSE(sandbox.GrabAt({-12, -10}, 30));  // already holding
    EXPECT_TRUE(sandbox.MoveGrabTo({-15, 20}, 40));
    for (int i = 0; i < 20; ++i) sandbox.Frame();
    EXPECT_GT(sandbox.store().elements()[0].y, 1);
    EXPECT_TRUE(sandbox.ReleaseGrab(1000));
    EXPECT_FALSE(sandbox.ReleaseGrab(1010));

    EXPECT_FALSE(sandbox.BlastAt({-25, 0}));
    EXPECT_TRUE(sandbox.BlastAt({0, 10}));
    ASSERT_EQ(sandbox.hand_blasts().live().size(), 1u);
    EXPECT_EQ(sandbox.hand_blasts().live()[0].centre.y, 10);
    // The game's bomb slots stay its own.
    EXPECT_FALSE(sandbox.store().elements()[sandbox.store().bomb_start()].exists);
    sandbox.Reset();
    EXPECT_TRUE(sandbox.hand_blasts().live().empty());
}

// Points and sizes from outside that are not finite are refused: the view,
// the held disc and the scene stay as they were.
TEST_F(SandboxTest, NonFiniteNumbersAreRefused) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    ASSERT_TRUE(sandbox.GrabAt({-15, 0}, 0));
    const std::uint64_t scene = HashStore(sandbox.store());
    const WorldPoint held = sandbox.grab().cursor();
    const WorldPoint centre = sandbox.camera().centre();
    const double scale = sandbox.camera().camscale();
    for (const WorldPoint p :
         {WorldPoint{kNaN, 0}, WorldPoint{0, kNaN}, WorldPoint{kInf, 0}, WorldPoint{0, -kInf}}) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        EXPECT_FALSE(sandbox.MoveGrabTo(p, 10));
        EXPECT_FALSE(sandbox.camera().PanBy(p));
        EXPECT_FALSE(sandbox.camera().ZoomAbout(p, true));
        EXPECT_FALSE(sandbox.BlastAt(p));
        EXPECT_FALSE(sandbox.camera().SetPictureSize(p.x, p.y));
    }
    EXPECT_FALSE(sandbox.camera().SetPictureSize(-1, 450));
    for (const double ms : {kNaN, kInf, -kInf}) {
        EXPECT_FALSE(sandbox.MoveGrabTo({-15, 20}, ms));
        EXPECT_FALSE(sandbox.ReleaseGrab(ms));
    }
    EXPECT_TRUE(sandbox.grab().holding());
    EXPECT_EQ(sandbox.grab().cursor(), held);
    EXPECT_EQ(sandbox.camera().centre(), centre);
    EXPECT_EQ(sandbox.camera().camscale(), scale);
    EXPECT_TRUE(sandbox.hand_blasts().live().empty());
    sandbox.camera().Home();
    EXPECT_EQ(sandbox.camera().camscale(), 5);  // the picture's size is still 450
    sandbox.ReleaseGrab(20);
    EXPECT_FALSE(sandbox.GrabAt({kNaN, kNaN}, 30));
    EXPECT_FALSE(sandbox.GrabAt({-15, 0}, kNaN));
    for (int f = 0; f < 20; ++f) sandbox.Frame();
    EXPECT_TRUE(std::isfinite(sandbox.store().elements()[0].y));
    EXPECT_NE(HashStore(sandbox.store()), scene);  // it ran on
}

// A snapshot that is not sound, the default one included, is refused by
// Restore and changes nothing.
TEST_F(SandboxTest, RestoreRefusesAnUnsoundSnapshot) {
    for (int f = 0; f < 100; ++f) sandbox.Frame();
    const std::uint64_t before = HashStore(sandbox.store());
    EXPECT_NE(sandbox.Restore(Snapshot{}), "");
    Snapshot broken = sandbox.Capture();
    broken.records.pop_back();
    EXPECT_NE(sandbox.Restore(broken), "");
    EXPECT_EQ(HashStore(sandbox.store()), before);
    EXPECT_EQ(sandbox.schedule().tickCount(), 100);
    EXPECT_EQ(sandbox.Restore(sandbox.Capture()), "");
    EXPECT_EQ(HashStore(sandbox.store()), before);
}

// The keyboard's hand: P picks the disc nearest the view's centre, then the
// next one out, and the arrows go on or back round them; G takes hold of the
// picked disc, the arrows then move it through the hand, and G lets go; X
// sets off a blast at it; Escape drops the pick, as RESET does.
TEST_F(SandboxTest, KeyboardPicksHoldsMovesAndBlastsADisc) {
    RestoreHome();
    const Element* e = sandbox.store().elements();
    const auto distance = [&](int slot) { return std::hypot(e[slot].x, e[slot].y); };
    const auto picked = [&] { return sandbox.pick().slot().value_or(-1); };
    for (const Action a :
         {Action::kArrowLeft, Action::kArrowDown, Action::kHoldPicked, Action::kBlastPicked}) {
        EXPECT_FALSE(sandbox.Act(a).picture) << "nothing picked yet";
    }
    EXPECT_TRUE(sandbox.Act(Action::kPickDisc).picture);
    const int nearest = picked();
    ASSERT_GE(nearest, 0);
    int farthest = nearest;
    for (int i = 0; i < sandbox.store().pe_n(); ++i) {
        if (!e[i].exists) continue;
        EXPECT_LE(distance(nearest), distance(i)) << i;
        if (distance(i) >= distance(farthest)) farthest = i;  // ties go by slot
    }
    sandbox.Act(Action::kPickDisc);
    const int second = picked();
    EXPECT_NE(second, nearest);
    EXPECT_GE(distance(second), distance(nearest));
    sandbox.Act(Action::kArrowLeft);
    EXPECT_EQ(picked(), nearest);
    sandbox.Act(Action::kArrowUp);  // before the nearest: round to the farthest
    EXPECT_EQ(picked(), farthest);
    sandbox.Act(Action::kArrowRight);
    EXPECT_EQ(picked(), nearest);

    EXPECT_TRUE(sandbox.Act(Action::kHoldPicked).picture);
    ASSERT_TRUE(sandbox.HoldingPicked());
    const WorldPoint start = sandbox.grab().cursor();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(sandbox.Act(Action::kArrowUp).picture);
    sandbox.Act(Action::kArrowRight);
    const WorldPoint cursor = sandbox.grab().cursor();
    EXPECT_GT(cursor.y, start.y + 4);
    EXPECT_GT(cursor.x, start.x);
    EXPECT_EQ(picked(), nearest) << "held: the arrows move, not pick";
    for (int i = 0; i < 20; ++i) sandbox.Frame();
    EXPECT_NEAR(e[nearest].x, cursor.x, 0.2);
    EXPECT_NEAR(e[nearest].y, cursor.y, 0.2);
    EXPECT_TRUE(sandbox.Act(Action::kHoldPicked).picture);
    EXPECT_FALSE(sandbox.grab().holding());
    EXPECT_EQ(picked(), nearest);

    EXPECT_TRUE(sandbox.Act(Action::kBlastPicked).picture);
    ASSERT_EQ(sandbox.hand_blasts().live().size(), 1u);
    EXPECT_EQ(sandbox.hand_blasts().live()[0].centre, (WorldPoint{e[nearest].x, e[nearest].y}));
    EXPECT_TRUE(sandbox.Shown().picked.has_value());

    sandbox.Act(Action::kHoldPicked);
    EXPECT_TRUE(sandbox.Act(Action::kHidePanels).picture);
    EXPECT_FALSE(sandbox.pick().slot());
    EXPECT_FALSE(sandbox.grab().holding());
    sandbox.Act(Action::kPickDisc);
    sandbox.Reset();
    EXPECT_FALSE(sandbox.pick().slot());
}

}  // namespace
}  // namespace Kornbel::testing
