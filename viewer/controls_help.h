// Every key and mouse action of the window, as the help overlay lists them.
#pragma once

#include <array>

namespace Kornbel {

// One row of the help overlay: the control as it is shown to the user, and what it does, both as
// plain C strings.
struct ControlHelp {
    const char* control;
    const char* action;
};

// The element type and the count of twelve rows are deduced from the initialisers, and the rows
// keep the order written here.
inline constexpr std::array kControlsHelp = {
    ControlHelp{"Space", "start or stop (START, STOP)"},
    ControlHelp{"R", "reset the scene and stop (RESET)"},
    ControlHelp{"+ or <, wheel up", "zoom in (\"<\")"},
    ControlHelp{"- or >, wheel down", "zoom out (\">\")"},
    ControlHelp{"1 2 3 4", "pace: 1x, 3x, 10x real time, fastest"},
    ControlHelp{"N", "one frame, while stopped"},
    ControlHelp{"F", "force chains on or off"},
    ControlHelp{"B", "blasts on or off"},
    ControlHelp{"I", "info panel on or off"},
    ControlHelp{"H or F1", "this help on or off"},
    ControlHelp{"left button", "hold and drag a disc"},
    ControlHelp{"right button", "set off a blast"},
};

}  // namespace Kornbel
