// Opens the Kornbel window and runs until it is closed. Where no display can
// be opened, it says so plainly and exits with status 1.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "form1.h"

namespace {

constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

bool DisplayNamed() {
    for (const char* name : kDisplayVariables) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// "DISPLAY=:4242, WAYLAND_DISPLAY unset, QT_QPA_PLATFORM unset"
std::string DisplaySettings() {
    std::string text;
    for (const char* name : kDisplayVariables) {
        if (!text.empty()) text += ", ";
        const char* value = std::getenv(name);
        text += name;
        text += value != nullptr ? std::string("=") + value : std::string(" unset");
    }
    return text;
}

// While the toolkit starts, its messages are held back. A fatal one means
// that no platform, and so no display, could be opened; the toolkit would
// abort with advice to reinstall it. Instead the program names the display
// settings, shows the held messages as details and exits with status 1.
// Once started, the held messages go out as usual.
class StartupMessages {
public:
    StartupMessages() { previous_ = qInstallMessageHandler(&StartupMessages::Hold); }
    ~StartupMessages() {
        qInstallMessageHandler(previous_);
        for (const Held& held : held_) {
            qt_message_output(held.type, QMessageLogContext(), held.message);
        }
        held_.clear();
    }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

private:
    struct Held {
        QtMsgType type;
        QString message;
    };

    static void Hold(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtFatalMsg) {
            held_.push_back({type, message});
            return;
        }
        std::fprintf(stderr, "kornbel: no display could be opened (%s); cannot open the window.\n",
                     DisplaySettings().c_str());
        for (const Held& held : held_) {
            std::fprintf(stderr, "  %s\n", qPrintable(held.message));
        }
        std::_Exit(1);
    }

    static inline std::vector<Held> held_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayNamed()) {
        std::fputs(
            "kornbel: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
            "cannot open the window.\n",
            stderr);
        return 1;
    }
    std::unique_ptr<QApplication> app;
    {
        const StartupMessages startup;
        app = std::make_unique<QApplication>(argc, argv);
    }
    Kornbel::Form1 form;
    form.show();
    QApplication::exec();
    return 0;
}
