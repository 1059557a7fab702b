// The window's keys and the mouse over its picture area.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

#include "blast_click.h"
#include "form1.h"
#include "picture_area.h"

namespace Kornbel {
namespace {

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

}  // namespace

void Form1::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(*event)) QWidget::keyPressEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<const QKeyEvent&>(*event))) {
        return true;
    }
    if (watched == pictureBox1 && HandleMouse(*event)) return true;
    return QWidget::eventFilter(watched, event);
}

// Keys are matched whatever the modifiers, since + and < need Shift on many
// layouts. Holding Space does not toggle over and over.
bool Form1::HandleKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Space:
            if (!event.isAutoRepeat()) ToggleRunning();
            return true;
        case Qt::Key_R:
            ResetButton_Click();
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Less:
            BiggerButton_Click();
            return true;
        case Qt::Key_Minus:
        case Qt::Key_Greater:
            SmallerButton_Click();
            return true;
        case Qt::Key_1:
            SetPace(Pace::kRealTime);
            return true;
        case Qt::Key_2:
            SetPace(Pace::kThreeTimes);
            return true;
        case Qt::Key_3:
            SetPace(Pace::kTenTimes);
            return true;
        case Qt::Key_4:
            SetPace(Pace::kFastest);
            return true;
        case Qt::Key_N:
            SingleFrame();
            return true;
        case Qt::Key_F:
            ToggleOverlay(overlays.force_chains);
            return true;
        case Qt::Key_B:
            ToggleOverlay(overlays.blasts);
            return true;
        case Qt::Key_I:
            ToggleOverlay(show_info);
            return true;
        case Qt::Key_H:
        case Qt::Key_F1:
            ToggleOverlay(show_help);
            return true;
        default:
            return false;
    }
}

void Form1::ToggleRunning() {
    if (timer1->isActive()) {
        StopButton_Click();
    } else {
        StartButton_Click();
    }
}

bool Form1::HandleMouse(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:  // the second press of a double click
            MousePress(static_cast<const QMouseEvent&>(event));
            return true;
        case QEvent::MouseMove:
            MouseMove(static_cast<const QMouseEvent&>(event));
            return true;
        case QEvent::MouseButtonRelease:
            MouseRelease(static_cast<const QMouseEvent&>(event));
            return true;
        case QEvent::Wheel:
            Wheel(static_cast<const QWheelEvent&>(event));
            return true;
        default:
            return false;
    }
}

// Left takes hold of the disc under the cursor, right sets off a blast
// there. Both act on the element array between frames.
void Form1::MousePress(const QMouseEvent& event) {
    const WorldPoint at = WorldAt(event.position());
    if (event.button() == Qt::LeftButton && !grab.holding()) {
        grab.Grab(store, at);
        if (grab.holding()) RedrawIfStopped();
    } else if (event.button() == Qt::RightButton) {
        if (SetOffBlast(store, at)) RedrawIfStopped();
    }
}

void Form1::MouseMove(const QMouseEvent& event) {
    if (!grab.holding()) return;
    if (event.buttons() & Qt::LeftButton) {
        grab.MoveTo(WorldAt(event.position()));
    } else {
        grab.Release();  // the release went elsewhere
    }
    RedrawIfStopped();
}

void Form1::MouseRelease(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !grab.holding()) return;
    grab.Release();
    RedrawIfStopped();
}

// Each notch zooms one step, like "<" (turned away from the user) and ">";
// fine wheels add up to a notch first, unless turned back. Notches beyond the whole zoom range
// change nothing more and are not counted out one by one.
void Form1::Wheel(const QWheelEvent& event) {
    const int turn = event.angleDelta().y();
    if ((turn > 0 && wheel_angle < 0) || (turn < 0 && wheel_angle > 0)) wheel_angle = 0;
    const std::int64_t angle = std::int64_t{wheel_angle} + turn;
    const std::int64_t notches = angle / kWheelNotch;
    wheel_angle = static_cast<int>(angle % kWheelNotch);
    const std::int64_t steps =
        std::clamp<std::int64_t>(notches, -2 * kMaxZoomSteps, 2 * kMaxZoomSteps);
    for (std::int64_t i = 0; i < steps; ++i) BiggerButton_Click();
    for (std::int64_t i = 0; i > steps; --i) SmallerButton_Click();
    if (notches != 0) RedrawIfStopped();
}

WorldPoint Form1::WorldAt(QPointF position) const {
    return View().ToWorld({position.x(), position.y()});
}

}  // namespace Kornbel
