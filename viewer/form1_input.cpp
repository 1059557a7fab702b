// The window's keys and the mouse over its picture area.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <cstdint>
#include <string>

#include "form1.h"
#include "picture_area.h"
#include "play/controls.h"

namespace Kornbel {
namespace {

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

// The control table's name of a Qt key: Qt's code of a printable key is its
// character, letters in upper case.
std::string KeyName(int key) {
    if (key == Qt::Key_Space) return "Space";
    if (key == Qt::Key_Escape) return "Escape";
    if (key == Qt::Key_Home) return "Home";
    if (key == Qt::Key_Backspace) return "Backspace";
    if (key == Qt::Key_Left) return "Left";
    if (key == Qt::Key_Right) return "Right";
    if (key == Qt::Key_Up) return "Up";
    if (key == Qt::Key_Down) return "Down";
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        std::string name = "F";
        name += std::to_string(key - Qt::Key_F1 + 1);
        return name;
    }
    if (key > Qt::Key_Space && key <= Qt::Key_AsciiTilde) return std::string(1, char(key));
    return {};
}

// The time of a pointer's event by the toolkit's clock, ms: what the hand
// measures a throw's velocity by.
double EventTime(const QMouseEvent& event) { return static_cast<double>(event.timestamp()); }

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

// A letter with Control held is looked up as such ("Ctrl+Q"); otherwise keys
// are matched whatever the modifiers, since + and < need Shift on many
// layouts.
bool Form1::HandleKey(const QKeyEvent& event) {
    const std::string name = KeyName(event.key());
    std::optional<Action> action;
    if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z) {
        action = ActionOfKey("Ctrl+" + name);
    }
    if (!action) action = ActionOfKey(name);
    if (!action) return false;
    if (!event.isAutoRepeat() || ActsOnRepeat(*action)) Apply(sandbox.Act(*action));
    return true;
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
// there; both act on the element array between frames. The middle button,
// or Shift with left, drags the view; a middle double-click goes home.
void Form1::MousePress(const QMouseEvent& event) {
    const WorldPoint at = WorldAt(event.position());
    const bool pan = event.button() == Qt::MiddleButton ||
                     (event.button() == Qt::LeftButton && (event.modifiers() & Qt::ShiftModifier));
    if (event.button() == Qt::MiddleButton && event.type() == QEvent::MouseButtonDblClick) {
        pan_from.reset();
        Apply(sandbox.Act(Action::kGoHome));
    } else if (pan) {
        pan_from = event.position();
    } else if (event.button() == Qt::LeftButton) {
        if (sandbox.GrabAt(at, EventTime(event))) RedrawIfStopped();
    } else if (event.button() == Qt::RightButton) {
        if (sandbox.BlastAt(at)) RedrawIfStopped();
    }
}

void Form1::MouseMove(const QMouseEvent& event) {
    if (pan_from) {
        if (!(event.buttons() & (Qt::MiddleButton | Qt::LeftButton))) {
            pan_from.reset();  // the release went elsewhere
            return;
        }
        const QPointF moved = event.position() - *pan_from;
        pan_from = event.position();
        if (sandbox.camera().PanByPixels(moved.x(), moved.y())) RedrawIfStopped();
        return;
    }
    const bool changed = event.buttons() & Qt::LeftButton
                             ? sandbox.MoveGrabTo(WorldAt(event.position()), EventTime(event))
                             : sandbox.ReleaseGrab(EventTime(event));  // the release went elsewhere
    if (changed) RedrawIfStopped();
}

void Form1::MouseRelease(const QMouseEvent& event) {
    if (pan_from) {
        if (event.button() == Qt::MiddleButton || event.button() == Qt::LeftButton) {
            pan_from.reset();
        }
        return;
    }
    if (event.button() == Qt::LeftButton && sandbox.ReleaseGrab(EventTime(event))) {
        RedrawIfStopped();
    }
}

// Each notch zooms one step in (turned away from the user) or out, about the
// point under the pointer; fine wheels add up to a notch first, unless
// turned back. Notches beyond the whole zoom range change nothing more and
// are not counted out one by one.
void Form1::Wheel(const QWheelEvent& event) {
    const int turn = event.angleDelta().y();
    if ((turn > 0 && wheel_angle < 0) || (turn < 0 && wheel_angle > 0)) wheel_angle = 0;
    const std::int64_t angle = std::int64_t{wheel_angle} + turn;
    const std::int64_t notches = angle / kWheelNotch;
    wheel_angle = static_cast<int>(angle % kWheelNotch);
    if (sandbox.camera().ZoomStepsAbout(WorldAt(event.position()), notches)) ShowScale();
    if (notches != 0) RedrawIfStopped();
}

WorldPoint Form1::WorldAt(QPointF position) const {
    return sandbox.camera().View().ToWorld({position.x(), position.y()});
}

}  // namespace Kornbel
