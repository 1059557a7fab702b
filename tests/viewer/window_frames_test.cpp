#include "window_fixture.h"

namespace Kornbel {
namespace {

using namespace Kornbel::testing;

TEST_F(WindowTest, EachFrameAdvancesTimeByFiftyMilliseconds) {
    Ticks(1);
    EXPECT_EQ(Text("TimeLabel"), "0.05");
    Ticks(1);
    EXPECT_EQ(Text("TimeLabel"), "0.1");
    // The time step's diagnostic slot, 0 whenever a particle moves.
    EXPECT_EQ(Text("label1"), "0");
}

TEST_F(WindowTest, RunningTimerMakesFrames) {
    Click("StartButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text("TimeLabel") != "0"; }));
    Click("StopButton");
}

// A dropped particle appears at (0, 40): pixel (225, 25), radius 15 px.
// Its fill, read above the centre, tells the type it was dropped with.
std::string DropAtTop(const QImage& picture) { return ColourAt(picture, 225, 17); }
bool DiscAtTop(const QImage& picture) { return ColourAt(picture, 225, 9) == kBlack; }

TEST_F(WindowTest, EveryEightiethTickDropsTheNextType) {
    Ticks(79);
    EXPECT_FALSE(DiscAtTop(Picture()));
    const std::string cycle[] = {kRed, kYellow, kBlue, kWhite, kPurple, kGreen, kRed};
    int tick = 79;
    for (const auto& colour : cycle) {
        Ticks(1);
        tick += 1;
        SCOPED_TRACE(tick);
        EXPECT_TRUE(DiscAtTop(Picture()));
        EXPECT_EQ(DropAtTop(Picture()), colour);
        Ticks(79);
        tick += 79;
        EXPECT_FALSE(DiscAtTop(Picture()));
    }
}

// The tick count survives a reset: the next drop comes at tick 160, not 80
// ticks after the reset, and is of the next type.
TEST_F(WindowTest, DropScheduleCarriesOnAcrossReset) {
    Ticks(100);
    Click("ResetButton");
    Ticks(59);
    EXPECT_FALSE(DiscAtTop(Picture()));
    Ticks(1);
    EXPECT_EQ(DropAtTop(Picture()), kYellow);
}

// The new disc is outlined in the square from (210, 10) with side 30: the
// ring covers the pixels just outside each side, the fill those inside. The
// side walls run over the whole height at x = 125 and 325.
TEST_F(WindowTest, PictureGeometryAtHomeZoom) {
    Ticks(80);
    const QImage picture = Picture();
    EXPECT_EQ(picture.size(), QSize(450, 450));
    EXPECT_EQ(NonBlackInColumn(picture, 125), 0);
    EXPECT_EQ(NonBlackInColumn(picture, 325), 0);

    const struct {
        int x, y;
        const std::string& colour;
    } probes[] = {
        {225, 9, kBlack}, {225, 40, kBlack}, {209, 25, kBlack}, {240, 25, kBlack},  // ring
        {225, 12, kRed},  {225, 37, kRed},   {212, 25, kRed},   {237, 20, kRed},    // fill
        {225, 6, kWhite}, {225, 43, kWhite}, {206, 25, kWhite}, {243, 25, kWhite},  // outside
    };
    for (const auto& p : probes)
        EXPECT_EQ(ColourAt(picture, p.x, p.y), p.colour) << p.x << "," << p.y;
}

// The picture area keeps its last frame while stopped, also when the window
// is hidden and shown again.
TEST_F(WindowTest, PictureKeepsLastFrame) {
    Ticks(3);
    const QImage frame = Picture();
    EXPECT_EQ(NonBlackInColumn(frame, 125), 0);
    window.hide();
    window.show();
    EXPECT_EQ(Picture(), frame);
}

}  // namespace
}  // namespace Kornbel
