// The window's playing controls: pace keys, single frames, the wheel, the
// mouse over the picture and the overlays of the viewer's own.
#include <QWheelEvent>
#include <climits>
#include <functional>
#include <stdexcept>
#include <string>

#include "number_text.h"
#include "play/picture/graph_panel.h"
#include "window_fixture.h"

namespace Kornbel {
namespace {

using namespace Kornbel::testing;

class PlayTest : public WindowTest {
protected:
    QWidget* PictureArea() { return Child<QWidget>("pictureBox1"); }
    QTimer* Timer() { return Child<QTimer>("timer1"); }
    void Key(Qt::Key key) { QTest::keyClick(&window, key); }
    void Key(Qt::Key key, int times) {
        for (int i = 0; i < times; ++i) Key(key);
    }
    void Wheel(int angle, QPointF at = {225, 225}) {
        QWheelEvent event(at, PictureArea()->mapToGlobal(at), {}, {0, angle}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(PictureArea(), &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(PictureArea(), button, {}, at);
    }
    // `delay_ms` after the last event by the events' clock.
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton, int delay_ms = -1) {
        QTest::mouseRelease(PictureArea(), button, {}, at, delay_ms);
    }
    void Drag(QPoint to, Qt::MouseButtons buttons = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseMove, to, PictureArea()->mapToGlobal(to), Qt::NoButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(PictureArea(), &event);
    }
    // A left-button event of the pointer at `at`, at `ms` by its clock.
    void Pointer(QEvent::Type type, QPoint at, ulong ms) {
        QMouseEvent event(type, at, PictureArea()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        event.setTimestamp(ms);
        QApplication::sendEvent(PictureArea(), &event);
    }
    // A pixel inside some disc: neither white nor black.
    static QPoint FilledPixel(const QImage& picture) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const std::string colour = ColourAt(picture, x, y);
                if (colour != kWhite && colour != kBlack) return {x, y};
            }
        }
        throw std::runtime_error("no disc in the picture");
    }
    // The picture a fresh window shows after `frames` frames of its own.
    static QImage FreshPicture(int frames) {
        Form1 fresh;
        fresh.show();
        for (int i = 0; i < frames; ++i) fresh.timer1_Tick();
        return fresh.findChild<QWidget*>("pictureBox1")->grab().toImage();
    }
};

// Keys 1 to 4 arm the frame timer for their period; the pace holds through
// STOP, START and RESET, and a change while running keeps it running.
TEST_F(PlayTest, PaceKeysSetTheFramePeriod) {
    const struct {
        Qt::Key key;
        int interval_ms;
        bool single_shot;
        Qt::TimerType type;
    } paces[] = {
        {Qt::Key_1, 50, true, Qt::PreciseTimer},
        {Qt::Key_2, 17, true, Qt::PreciseTimer},  // 1/60 s, rounded up
        {Qt::Key_3, 5, true, Qt::PreciseTimer},
        {Qt::Key_4, 1, false, Qt::CoarseTimer},  // the plain 1 ms timer
    };
    for (const auto& p : paces) {
        SCOPED_TRACE(p.interval_ms);
        Key(p.key);
        EXPECT_FALSE(Running());
        Click("StartButton");
        EXPECT_TRUE(Running());
        EXPECT_EQ(Timer()->interval(), p.interval_ms);
        EXPECT_EQ(Timer()->isSingleShot(), p.single_shot);
        EXPECT_EQ(Timer()->timerType(), p.type);

        Click("ResetButton");
        Click("StartButton");
        Click("StopButton");
        Click("StartButton");
        EXPECT_EQ(Timer()->interval(), p.interval_ms);
        Click("StopButton");
    }
    Click("StartButton");
    Key(Qt::Key_3);
    EXPECT_TRUE(Running());
    EXPECT_EQ(Timer()->interval(), 5);
}

TEST_F(PlayTest, PacedTimerMakesFrames) {
    Key(Qt::Key_1);
    Click("StartButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text("TimeLabel") == "0.1"; }));
    Click("StopButton");
}

// N makes exactly the frame a tick makes, drops included, and only while
// stopped.
TEST_F(PlayTest, SingleFrameWhileStopped) {
    Key(Qt::Key_N);
    EXPECT_EQ(Text("TimeLabel"), "0.05");
    Key(Qt::Key_N, 79);
    EXPECT_EQ(Picture(), FreshPicture(80));  // the drop at tick 80 is in

    Key(Qt::Key_1);  // a slow pace: no tick falls due during this test
    Click("StartButton");
    Key(Qt::Key_N);
    EXPECT_EQ(Text("TimeLabel"), "4");
}

// The wheel zooms like the buttons, a notch a step, within the same bound;
// fine wheels add up to a notch.
TEST_F(PlayTest, WheelZoomsWithinTheBound) {
    const struct {
        int angle;
        const char* scale;
    } turns[] = {
        {120, "7.5"},
        {-120, "5"},
        {60, "5"},
        {60, "7.5"},
        {-240, "3.33333333333333"},
        {INT_MAX, "288.3251953125"},
        {120, "288.3251953125"},
        {-120, "192.216796875"},
        {INT_MIN, "0.086707649579163"},
        {0, "0.086707649579163"},
    };
    for (const auto& t : turns) {
        Wheel(t.angle);
        EXPECT_EQ(Text("ScaleLabel"), t.scale) << t.angle;
    }
}

// A disc held with the left button follows the cursor frame by frame and
// falls back once let go. Disc 0 starts at (-15, 0): pixel (150, 225).
TEST_F(PlayTest, LeftButtonHoldsADisc) {
    const QPoint disc(150, 225), above(150, 100);  // (-15, 25)
    Press(disc);
    Drag(above);
    Key(Qt::Key_N, 60);
    EXPECT_EQ(ColourAt(Picture(), 150, 108), kGreen);

    Release(above, Qt::LeftButton, 1000);  // held still: let go at rest
    Key(Qt::Key_N, 60);
    EXPECT_EQ(ColourAt(Picture(), 150, 108), kWhite);
}

// Let go within a flick, by the pointer's own clock, the held disc is
// thrown up out of its place; let go after the pointer held still, it drops
// from where it was. Disc 0 starts at (-15, 0): pixel (150, 225).
TEST_F(PlayTest, AFlickThrowsTheDiscAndAStillPointerLetsItGoAtRest) {
    const QPoint disc(150, 225);
    for (const bool flick : {true, false}) {
        SCOPED_TRACE(flick ? "a flick" : "held still");
        Click("ResetButton");
        Pointer(QEvent::MouseButtonPress, disc, 0);
        Key(Qt::Key_N, 20);
        for (int k = 1; k <= 4; ++k) Pointer(QEvent::MouseMove, disc - QPoint(0, 10 * k), 10 * k);
        Pointer(QEvent::MouseButtonRelease, disc - QPoint(0, 40), flick ? 45 : 1000);
        Key(Qt::Key_N, 6);
        EXPECT_EQ(ColourAt(Picture(), disc.x(), disc.y()), flick ? kWhite : kGreen);
    }
}

// A right click inside the box sets off a blast that pushes the discs near
// it from the next frame on; outside the box, or outside the picture, nothing.
TEST_F(PlayTest, RightClickSetsOffABlastInsideTheBox) {
    const struct {
        QPoint at;
        bool blast;
    } clicks[] = {
        {{158, 200}, true},   // (-13.4, 5), among the starting discs
        {{100, 200}, false},  // x = -25, left of the box
        {{-5, 200}, false},   // outside the picture
    };
    const QImage undisturbed = FreshPicture(10);
    for (const auto& c : clicks) {
        Form1 window;
        window.show();
        QWidget* picture = window.findChild<QWidget*>("pictureBox1");
        QTest::mouseClick(picture, Qt::RightButton, {}, c.at);
        for (int i = 0; i < 10; ++i) window.timer1_Tick();
        EXPECT_EQ(picture->grab().toImage() != undisturbed, c.blast) << c.at.x();
    }
}

// While stopped, an overlay toggled, a disc picked, a wheel turn, a grab or a
// blast shows the current state at once, without a frame; turned off again
// (the pick dropped), the overlays leave the picture of the plain frame, bit
// for bit.
TEST_F(PlayTest, StoppedWindowRedrawsWithoutAdvancing) {
    Ticks(100);  // a pile on the floor, with contact forces
    const QImage plain = Picture();

    for (Qt::Key overlay : {Qt::Key_F, Qt::Key_I, Qt::Key_H, Qt::Key_F1, Qt::Key_K}) {
        SCOPED_TRACE(overlay);
        Key(overlay);
        EXPECT_NE(Picture(), plain);
        Key(overlay);
        EXPECT_EQ(Picture(), plain);
    }
    Key(Qt::Key_J);
    EXPECT_NE(Picture(), plain);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Picture(), plain);
    EXPECT_EQ(Text("TimeLabel"), "5");

    Wheel(120);
    Wheel(-120);
    EXPECT_EQ(Picture(), plain);

    const QPoint disc = FilledPixel(plain);
    Press(disc);
    Drag({225, 100});
    EXPECT_NE(Picture(), plain);  // the grab's mark
    Release({225, 100});
    EXPECT_EQ(Picture(), plain);

    Press({225, 225}, Qt::RightButton);  // a blast: its ring shows at once
    EXPECT_NE(Picture(), plain);
    EXPECT_EQ(Text("TimeLabel"), "5");
}

// G shows the graph panel at once while stopped: the picture changes within
// one rectangle of the panel's size inside the picture. N adds a frame to it
// and Backspace takes that frame back off, giving back the picture it had;
// G again gives back the plain picture, bit for bit.
TEST_F(PlayTest, GraphPanelShowsWhileStoppedAndLeavesThePlainPicture) {
    Ticks(100);
    const QImage plain = Picture();
    Key(Qt::Key_G);
    const QImage graph = Picture();
    QRect changed;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) != graph.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        }
    }
    const PictureExtent panel = GraphPanelSize(1);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_LE(changed.width(), panel.width);
    EXPECT_LE(changed.height(), panel.height);
    // Its background and lines reach across most of it.
    EXPECT_GT(changed.width(), panel.width * 0.9);
    EXPECT_GT(changed.height(), panel.height * 0.9);
    EXPECT_TRUE(plain.rect().contains(changed));

    Key(Qt::Key_N);
    EXPECT_EQ(Text("TimeLabel"), "5.05");
    EXPECT_NE(Picture(), graph);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text("TimeLabel"), "5");
    EXPECT_EQ(Picture(), graph);
    Key(Qt::Key_G);
    EXPECT_EQ(Picture(), plain);
}

// P shows the parameter panel at once while stopped, inside the picture;
// Right steps the picked value (gravity) and the next frame differs from
// the one the specified values make; S and P again give back the plain
// picture, bit for bit, and the specified values.
TEST_F(PlayTest, ParameterPanelChangesAValueAndLeavesThePlainPicture) {
    Ticks(100);
    const QImage plain = Picture();
    Key(Qt::Key_P);
    const QImage panel = Picture();
    QRect changed;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) != panel.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(plain.rect().contains(changed));
    EXPECT_LT(changed.width(), plain.width());

    Key(Qt::Key_Right);
    EXPECT_EQ(Text("TimeLabel"), "5");  // a change makes no frame
    EXPECT_NE(Picture(), panel);        // the value shown changed
    Key(Qt::Key_S);
    EXPECT_EQ(Picture(), panel);
    Key(Qt::Key_P);
    EXPECT_EQ(Picture(), plain);
}

// The wheel zooms about the pointer: what lies under it stays there. A middle
// drag, or Shift with left, moves the view with the pointer; Home and a
// middle double-click bring back the home view, the same picture as before.
TEST_F(PlayTest, WheelZoomsAboutThePointerDragsPanHomeReturns) {
    Ticks(100);
    const QImage plain = Picture();
    const QPoint inside = FilledPixel(plain) + QPoint(0, 10);  // below a disc's top
    const std::string colour = ColourAt(plain, inside.x(), inside.y());

    Wheel(240, inside);  // two notches in
    EXPECT_EQ(Text("ScaleLabel"), "11.25");
    EXPECT_NE(Picture(), plain);
    EXPECT_EQ(ColourAt(Picture(), inside.x(), inside.y()), colour);

    Press(inside, Qt::MiddleButton);
    Drag(inside + QPoint(40, 0), Qt::MiddleButton);
    Release(inside + QPoint(40, 0), Qt::MiddleButton);
    EXPECT_EQ(ColourAt(Picture(), inside.x() + 40, inside.y()), colour);

    QTest::mousePress(PictureArea(), Qt::LeftButton, Qt::ShiftModifier, inside + QPoint(40, 0));
    Drag(inside + QPoint(40, 30));
    Release(inside + QPoint(40, 30));
    EXPECT_EQ(ColourAt(Picture(), inside.x() + 40, inside.y() + 30), colour);
    EXPECT_EQ(Text("TimeLabel"), "5");  // the view moved, not the discs

    Key(Qt::Key_Home);
    EXPECT_EQ(Picture(), plain);
    EXPECT_EQ(Text("ScaleLabel"), "5");

    Wheel(-120, {10, 10});
    EXPECT_NE(Picture(), plain);
    QTest::mouseDClick(PictureArea(), Qt::MiddleButton, {}, {300, 300});
    EXPECT_EQ(Picture(), plain);
}

TEST_F(PlayTest, EachButtonsTooltipNamesItsKey) {
    const struct {
        const char* button;
        const char* key;
    } buttons[] = {
        {"StartButton", "(Space)"},  {"StopButton", "(Space)"},    {"ResetButton", "(R)"},
        {"BiggerButton", "(+ or <"}, {"SmallerButton", "(- or >"},
    };
    for (const auto& b : buttons) {
        EXPECT_TRUE(Child<QPushButton>(b.button)->toolTip().contains(b.key)) << b.button;
    }
}

// Every key and mouse action, in every state, neither crashes nor advances
// the simulation: the next frame still shows the time one frame on. N makes
// that frame while stopped and does nothing while running.
class AnyStateTest : public PlayTest, public ::testing::WithParamInterface<int> {
protected:
    // Enters state GetParam(); returns the frames done since load or reset.
    int EnterState() {
        switch (GetParam()) {
            case 0:  // before the first START
                return 0;
            case 1:  // stopped
                Ticks(5);
                return 5;
            case 2:  // running
                Ticks(5);
                Click("StartButton");
                return 5;
            case 3:  // right after RESET
                Ticks(5);
                Click("ResetButton");
                return 0;
            case 4:  // at either zoom bound
                Click("BiggerButton", 10);
                return 0;
            case 5:
                Click("SmallerButton", 10);
                return 0;
            default:  // a hundred blasts clicked at one spot, a disc held
                for (int i = 0; i < 100; ++i) Press({225, 225}, Qt::RightButton);
                Press({150, 225});
                return 0;
        }
    }
};

TEST_P(AnyStateTest, NoActionAdvancesTheSimulation) {
    const int frames = EnterState();
    const std::function<void()> actions[] = {
        [&] { Key(Qt::Key_1); },
        [&] { Key(Qt::Key_2); },
        [&] { Key(Qt::Key_3); },
        [&] { Key(Qt::Key_I); },
        [&] { Key(Qt::Key_H); },
        [&] { Key(Qt::Key_F1); },
        [&] { Key(Qt::Key_F); },
        [&] { Key(Qt::Key_B); },
        [&] { Wheel(120); },
        [&] { Wheel(-360); },
        [&] {
            Press({150, 225});
        },
        [&] {
            Drag({600, -100});
        },
        [&] {
            Release({600, -100});
        },
        [&] {
            Press({-1, -1}, Qt::RightButton);
        },
        [&] {
            Press({449, 449}, Qt::RightButton);
        },
        [&] {
            Press({225, 225}, Qt::RightButton);
        },
        [&] {
            Press({225, 225}, Qt::MiddleButton);
        },
        [&] {
            Release({225, 225}, Qt::RightButton);
        },
        [&] { Key(Qt::Key_4); },
    };
    for (const auto& action : actions) action();

    const bool running = Running();
    Key(Qt::Key_N);
    if (running) Ticks(1);
    EXPECT_EQ(Text("TimeLabel"), NumberText((frames + 1) * 10 * 0.005).toStdString());
}

INSTANTIATE_TEST_SUITE_P(States, AnyStateTest, ::testing::Range(0, 7));

}  // namespace
}  // namespace Kornbel