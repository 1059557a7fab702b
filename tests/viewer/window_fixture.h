// A shown main window, worked through its controls as a user would.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <string>

#include "form1.h"
#include "pixel_probe.h"

namespace Kornbel::testing {

// Each test gets a fresh Form1, shown in the constructor. The helpers look controls up by object
// name and throw when one is missing, so a renamed control fails the test with its name instead of
// a null dereference.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() { window.show(); }

    template <typename Widget>
    Widget* Child(const char* name) {
        auto* child = window.findChild<Widget*>(name);
        if (child == nullptr) throw std::runtime_error(std::string("no control ") + name);
        return child;
    }

    std::string Text(const char* label) { return Child<QLabel>(label)->text().toStdString(); }
    void Click(const char* button) {
        QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
    }
    void Click(const char* button, int times) {
        for (int i = 0; i < times; ++i) Click(button);
    }
    bool Running() { return Child<QTimer>("timer1")->isActive(); }
    // Calls the timer's slot directly, so frames advance at once without the event loop or the
    // timer running. Running only reports whether timer1 is active.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) window.timer1_Tick();
    }
    // What the picture area shows now, painted afresh.
    QImage Picture() { return Child<QWidget>("pictureBox1")->grab().toImage(); }

    Form1 window;
};

}  // namespace Kornbel::testing
