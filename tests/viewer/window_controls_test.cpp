#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTest>
#include <functional>
#include <string>

#include "number_text.h"
#include "play/controls.h"
#include "window_fixture.h"

namespace Kornbel {
namespace {

using namespace Kornbel::testing;

TEST_F(WindowTest, StartAndStopOnlySwitchTheTimer) {
    Click("StartButton");
    EXPECT_TRUE(Running());
    Click("StartButton");
    EXPECT_TRUE(Running());
    Click("StopButton");
    EXPECT_FALSE(Running());
    Click("StopButton");
    EXPECT_FALSE(Running());
    EXPECT_EQ(Text("TimeLabel"), "0");
    EXPECT_EQ(Text("ScaleLabel"), "5");
}

// The scale reaches the picture: one step in puts the side walls 1.5 times
// as far from the centre (the painter's tests check the drawing itself).
TEST_F(WindowTest, ZoomButtonsScaleByOneAndAHalf) {
    Click("BiggerButton");
    EXPECT_EQ(Text("ScaleLabel"), "7.5");
    Ticks(1);
    EXPECT_EQ(NonBlackInColumn(Picture(), 75), 0);
    EXPECT_EQ(NonBlackInColumn(Picture(), 375), 0);
    Click("SmallerButton");
    EXPECT_EQ(Text("ScaleLabel"), "5");
    Click("SmallerButton");
    EXPECT_EQ(Text("ScaleLabel"), "3.33333333333333");
    Click("SmallerButton");
    EXPECT_EQ(Text("ScaleLabel"), "2.22222222222222");
}

// Zoom stops ten steps from home either way; the extremes still draw a
// sound picture.
TEST_F(WindowTest, ZoomIsBoundedTenStepsFromHome) {
    Click("BiggerButton", 60);
    EXPECT_EQ(Text("ScaleLabel"), "288.3251953125");  // 5 * 1.5^10
    Ticks(1);
    // The picture spans 1.56 units around the origin, where discs 4 (-3, 0)
    // and 6 (3, 0), of kinds 0 and 2, meet: each fills its half.
    const QImage closest = Picture();
    EXPECT_EQ(ColourAt(closest, 81, 139), kGreen);    // (-0.5, 0.3)
    EXPECT_EQ(ColourAt(closest, 369, 139), kYellow);  // (0.5, 0.3)

    Click("SmallerButton", 60);
    double smallest = 5.0;
    for (int i = 0; i < 10; ++i) smallest /= 1.5;
    EXPECT_EQ(Text("ScaleLabel"), NumberText(smallest).toStdString());
    Ticks(1);
    // The whole box, 40 x 90 units, is now a few pixels around the centre.
    const QImage picture = Picture();
    EXPECT_EQ(ColourAt(picture, 223, 225), kBlack);  // left wall, x = -1.73 px
    EXPECT_EQ(ColourAt(picture, 215, 225), kWhite);
    EXPECT_EQ(ColourAt(picture, 225, 215), kWhite);

    Click("BiggerButton");
    EXPECT_EQ(Text("ScaleLabel"), NumberText(smallest * 1.5).toStdString());
}

TEST_F(WindowTest, ResetStopsAndRestoresHomeZoomKeepingLastFrame) {
    Ticks(2);
    Click("BiggerButton");
    Click("StartButton");
    const QImage last_frame = Picture();

    Click("ResetButton");
    EXPECT_FALSE(Running());
    EXPECT_EQ(Text("ScaleLabel"), "5");
    EXPECT_EQ(Text("TimeLabel"), "0.1");
    EXPECT_EQ(Picture(), last_frame);

    Ticks(1);
    EXPECT_EQ(Text("TimeLabel"), "0.05");
}

// A reset scene runs exactly like the scene of a new window.
TEST_F(WindowTest, ResetRebuildsTheStartingScene) {
    Ticks(30);
    Click("ResetButton");
    Ticks(1);

    Form1 fresh;
    fresh.show();
    fresh.timer1_Tick();
    EXPECT_EQ(Picture(), fresh.findChild<QWidget*>("pictureBox1")->grab().toImage());
}

// Keys act like the buttons, whichever button has the focus and whether or
// not the layout needs Shift for the key.
TEST_F(WindowTest, KeysWorkLikeButtons) {
    // Keys go to the focused button first.
    QWidget* start = Child<QWidget>("StartButton");
    QTest::keyClick(start, Qt::Key_Space);
    EXPECT_TRUE(Running());
    QTest::keyClick(start, Qt::Key_Space);  // not a click on START
    EXPECT_FALSE(Running());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* scale;
    } zoom_keys[] = {
        {Qt::Key_Plus, Qt::NoModifier, "7.5"},       {Qt::Key_Plus, Qt::ShiftModifier, "11.25"},
        {Qt::Key_Less, Qt::ShiftModifier, "16.875"}, {Qt::Key_Minus, Qt::KeypadModifier, "11.25"},
        {Qt::Key_Greater, Qt::ShiftModifier, "7.5"}, {Qt::Key_Minus, Qt::NoModifier, "5"},
    };
    for (const auto& k : zoom_keys) {
        QTest::keyClick(start, k.key, k.modifiers);
        EXPECT_EQ(Text("ScaleLabel"), k.scale) << k.key;
    }

    // With no button focused the window gets the keys.
    Ticks(1);
    QTest::keyClick(&window, Qt::Key_Minus);
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_R);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Text("ScaleLabel"), "5");
}

// Every key of the control table, as Qt names it, is taken by the window;
// other keys pass on to Qt.
TEST_F(WindowTest, TakesEveryKeyOfTheControlTable) {
    const auto taken = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&window, &press);
        return press.isAccepted();
    };
    for (const ControlRow& row : kControls) {
        for (const KeyAction& k : row.keys) {
            // The keys that close the window are tried by WindowClose below.
            if (k.key.empty() || k.action == Action::kClose) continue;
            const QString name = QString::fromStdString(std::string(k.key));
            const QKeySequence sequence =
                QKeySequence::fromString(name, QKeySequence::PortableText);
            ASSERT_EQ(sequence.count(), 1) << name.toStdString();
            EXPECT_TRUE(taken(sequence[0].key(), sequence[0].keyboardModifiers()))
                << name.toStdString();
        }
    }
    for (int other : {Qt::Key_Q, Qt::Key_0, Qt::Key_F2, Qt::Key_Equal, Qt::Key_Shift}) {
        EXPECT_FALSE(taken(other)) << other;
    }
}

// Escape takes the help and the info panel off the picture and never closes
// the window; the picture is then the plain frame again.
TEST_F(WindowTest, EscapeClosesHelpAndInfoOnly) {
    Ticks(3);
    const QImage plain = Picture();
    QTest::keyClick(&window, Qt::Key_H);
    QTest::keyClick(&window, Qt::Key_I);
    EXPECT_NE(Picture(), plain);
    QTest::keyClick(Child<QWidget>("StartButton"), Qt::Key_Escape);
    EXPECT_EQ(Picture(), plain);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(Running());
}

// The picture tells how to begin until the first START, and then no more.
TEST_F(WindowTest, PictureSaysHowToBeginUntilTheFirstStart) {
    QWidget* picture = Child<QWidget>("pictureBox1");
    EXPECT_EQ(picture->toolTip(), "Space or START starts; H or F1 shows the help");
    Click("StartButton");
    Click("StopButton");
    EXPECT_EQ(picture->toolTip(), "");
}

// Closing the window, by its close button, Ctrl+Q or Ctrl+W, ends the event
// loop with status 0, running or stopped.
TEST(WindowClose, ClosingEndsTheEventLoopWithStatusZero) {
    const std::function<void(Form1&)> closes[] = {
        [](Form1& w) { w.close(); },
        [](Form1& w) { QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier); },
        [](Form1& w) {
            QTest::keyClick(w.findChild<QWidget*>("StartButton"), Qt::Key_W, Qt::ControlModifier);
        },
    };
    for (int way = 0; way < 3; ++way)
        for (bool running : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "way " << way << ", running " << running);
            Form1 window;
            window.show();
            if (running) window.StartButton_Click();
            QTimer::singleShot(50, &window, [&window, &closes, way] { closes[way](window); });
            // Should closing fail to end the loop, fail instead of hanging.
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
            guard.start(10000);
            EXPECT_EQ(QApplication::exec(), 0);
            EXPECT_FALSE(window.isVisible());
        }
}

}  // namespace
}  // namespace Kornbel
