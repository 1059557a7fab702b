/*
 * Checks the main window's fixed layout: control names, captions, pixel positions, sizes, fonts
 * and the tab order, along with the labels' values before and after the window is first shown.
 * Most tests use the WindowTest fixture, which shows a Form1 before each test. One test builds its
 * own window so it can read a label before show. Label sizes are compared with each label's own
 * size hint, before and after its text changes.
 */
#include <QFontInfo>

#include "window_fixture.h"

namespace Kornbel {
namespace {

using namespace Kornbel::testing;

// ScaleLabel reads "1" until the window is shown and "5" after, so the home values are set when
// the window shows, not when it is built.
TEST(WindowLayout, LabelsShowPlaceholdersUntilLoad) {
    Form1 window;
    EXPECT_EQ(window.findChild<QLabel*>("ScaleLabel")->text(), "1");
    window.show();
    EXPECT_EQ(window.findChild<QLabel*>("ScaleLabel")->text(), "5");
}

// Every pixel is compared with the top-left one, so before any tick the picture must be a single
// colour. The timer interval is 1 ms, and label1 keeps its own name as text until a frame writes
// to it.
TEST_F(WindowTest, StartsStoppedWithHomeLabelsAndBlankPicture) {
    EXPECT_FALSE(Running());
    EXPECT_EQ(Child<QTimer>("timer1")->interval(), 1);
    EXPECT_EQ(Text("ScaleLabel"), "5");
    EXPECT_EQ(Text("TimeLabel"), "0");
    EXPECT_EQ(Text("label1"), "label1");

    const QImage picture = Picture();
    const QRgb background = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) ASSERT_EQ(picture.pixel(x, y), background);
    }
}

TEST_F(WindowTest, WindowGeometryAndCaption) {
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Form1");
    EXPECT_EQ(window.size(), QSize(504, 572));
    EXPECT_EQ(Child<QWidget>("pictureBox1")->geometry(), QRect(25, 21, 450, 450));
    EXPECT_EQ(Child<QWidget>("pictureBox1")->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowTest, ButtonsAtTheirPlaces) {
    const struct {
        const char* name;
        const char* text;
        QRect geometry;
    } buttons[] = {
        {"StartButton", "START", {308, 483, 75, 23}}, {"StopButton", "STOP", {400, 483, 75, 23}},
        {"ResetButton", "RESET", {308, 512, 75, 23}}, {"BiggerButton", "<", {418, 512, 20, 23}},
        {"SmallerButton", ">", {444, 512, 20, 23}},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const auto* button = Child<QPushButton>(b.name);
        EXPECT_EQ(button->text(), b.text);
        EXPECT_EQ(button->geometry(), b.geometry);
    }
}

// Labels sit at their places and are as large as their text; the value
// labels use DejaVu Sans, found on this system, at 12 and 9.75 points.
TEST_F(WindowTest, LabelsAtTheirPlacesSizedToText) {
    // Labels marked 0 must carry the window's font unchanged. Others are checked by the family
    // QFontInfo reports as actually matched, and by their point size.
    const QFont default_font = window.font();
    const struct {
        const char* name;
        const char* text;
        QPoint location;
        double points;  // 0: the window's font
    } labels[] = {
        {"time", "time", {29, 492}, 0},      {"TimeLabel", "0", {28, 512}, 12},
        {"s", "[s]", {99, 512}, 12},         {"scale", "scale", {132, 492}, 0},
        {"ScaleLabel", "5", {130, 512}, 12}, {"label1", "label1", {29, 542}, 9.75},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.name);
        const auto* label = Child<QLabel>(l.name);
        EXPECT_EQ(label->text(), l.text);
        EXPECT_EQ(label->pos(), l.location);
        EXPECT_EQ(label->size(), label->sizeHint());
        if (l.points == 0) {
            EXPECT_EQ(label->font(), default_font);
        } else {
            EXPECT_EQ(QFontInfo(label->font()).family(), "DejaVu Sans");
            EXPECT_EQ(label->font().pointSizeF(), l.points);
        }
    }
}

// After one tick TimeLabel reads "0.05". It must be wider than the advance of "0" and still match
// its size hint, so the label resizes to its new text.
TEST_F(WindowTest, LabelsGrowWithTheirText) {
    Ticks(1);
    const auto* time_label = Child<QLabel>("TimeLabel");
    EXPECT_EQ(time_label->text(), "0.05");
    EXPECT_EQ(time_label->size(), time_label->sizeHint());
    EXPECT_GT(time_label->width(), QFontMetrics(time_label->font()).horizontalAdvance("0"));
}

// Walks the focus chain from StopButton, skipping widgets without Tab focus. The list ends on
// StopButton again, which shows the chain wraps after the five buttons.
TEST_F(WindowTest, TabVisitsButtonsInOrder) {
    const std::string expected[] = {"StopButton",    "StartButton", "BiggerButton",
                                    "SmallerButton", "ResetButton", "StopButton"};
    QWidget* widget = Child<QWidget>("StopButton");
    for (const auto& name : expected) {
        EXPECT_EQ(widget->objectName().toStdString(), name);
        do {
            widget = widget->nextInFocusChain();
        } while (!(widget->focusPolicy() & Qt::TabFocus));
    }
}

}  // namespace
}  // namespace Kornbel
