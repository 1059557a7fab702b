// Linked into a copy of the window program for its close test: once the
// window is up, it presses Space (START) and then Ctrl+Q on the window, as a
// user would, so that the program's own main runs to its end.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

QWidget* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) return widget;
    }
    return nullptr;
}

void PressKeysSoon() {
    QTimer::singleShot(200, [] {
        if (QWidget* window = ShownWindow()) QTest::keyClick(window, Qt::Key_Space);
    });
    QTimer::singleShot(500, [] {
        if (QWidget* window = ShownWindow()) {
            QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        }
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(PressKeysSoon)
