// Opens the Kornbel window and runs until it is closed.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "form1.h"

namespace {

// Without any display the toolkit would abort; say so plainly instead.
bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayAvailable()) {
        std::fputs("kornbel: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "cannot open the window.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    Kornbel::Form1 form;
    form.show();
    app.exec();
    return 0;
}
