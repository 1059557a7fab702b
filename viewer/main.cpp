// Opens the Kornbel window and runs until it is closed. Where no display can
// be opened, or the toolkit's platform plugin cannot be loaded, it says which
// plainly and exits with status 1.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app_icon.h"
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
// that no platform could be opened; the toolkit would abort with advice to
// reinstall it. Instead the program says whether the display could not be
// reached or the platform plugin itself not loaded (a library it needs
// missing, most often), names the display settings, shows the held messages
// as details and exits with status 1. Once started, the held messages go out
// as usual.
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
        if (PluginFailed()) {
            std::fprintf(stderr,
                         "kornbel: the toolkit's platform plugin could not be loaded (%s); a "
                         "library it needs may be missing (QT_DEBUG_PLUGINS=1 names it). "
                         "Cannot open the window.\n",
                         DisplaySettings().c_str());
        } else {
            std::fprintf(stderr,
                         "kornbel: no display could be opened (%s); cannot open the window.\n",
                         DisplaySettings().c_str());
        }
        for (const Held& held : held_) {
            std::fprintf(stderr, "  %s\n", qPrintable(held.message));
        }
        std::_Exit(1);
    }

    // Whether the platform plugin failed to load, or was not there, rather
    // than loaded and failed to reach its display.
    static bool PluginFailed() {
        bool plugin = false;
        for (const Held& held : held_) {
            if (held.message.contains("could not connect to display") ||
                held.message.contains("Failed to create wl_display")) {
                return false;
            }
            plugin = plugin || held.message.contains("Could not load the Qt platform plugin") ||
                     held.message.contains("Could not find the Qt platform plugin");
        }
        return plugin;
    }

    static inline std::vector<Held> held_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The system's D-Bus library, which Qt loads on X11, keeps a buffer it never
// frees; LeakSanitizer would fail every close of the sanitizer build for it.
// Only leaks allocated inside that library are let pass.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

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
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(Kornbel::DrawAppIcon(256))));
    QGuiApplication::setDesktopFileName("kornbel");
    Kornbel::Form1 form;
    form.show();
    // `kornbel FILE` opens FILE, as the desktop entry passes it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) form.OpenPath(arguments.at(1));
    QApplication::exec();
    return 0;
}
