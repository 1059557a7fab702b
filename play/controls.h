// The controls of every front end in one table: each row's keys, the action
// each key takes and what the help says of it. A front end maps its key
// events onto the key names below, acts through Sandbox::Act, and makes its
// help and tooltips from the rows.
//
// Key names: a letter or digit in upper case ("R", "1"), any other printable
// key as its character ("+", "<"), "Space", "Escape", "Backspace", "Home",
// "F1" and the arrows "Left", "Right", "Up", "Down" (a browser's
// "ArrowLeft" and so on);
// with the Control key held, "Ctrl+" and the letter ("Ctrl+Q"). Qt's codes of printable
// keys are their characters, and a browser's KeyboardEvent.key gives the
// character itself (" " for Space, letters in either case); ActionOfKey
// takes both spellings.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kornbel {

enum class Action {
    kStartStop,  // START while stopped, STOP while running
    kReset,
    kZoomIn,   // "<"
    kZoomOut,  // ">"
    kPaceRealTime,
    kPaceThreeTimes,
    kPaceTenTimes,
    kPaceFastest,
    kSingleFrame,  // one frame, while stopped
    kStepBack,     // back one frame, stopping
    kSave,         // the front end saves the moment to a file
    kOpen,         // the front end opens a saved moment
    kCopyPicture,  // the front end copies the picture
    kExportData,   // the front end writes the scene's data for other tools
    kToggleForceChains,
    kToggleBlasts,
    kToggleInfo,
    kToggleHelp,
    kToggleGraph,          // the graph panel: the scene's figures over the last minute
    kToggleKinds,          // a glyph per kind inside each disc
    kToggleParameters,     // the parameter panel; the arrows then pick and change
    kSpecifiedParameters,  // with the parameter panel shown: every value specified
    kHidePanels,           // the help, the info, graph and parameter panels off, the pick dropped
    kClose,                // the front end closes its window
    kGoHome,               // the home zoom and the box's centre in the picture's centre
    // The keyboard's hand: pick a disc (the nearest the view's centre, then
    // the next), take hold of it or let go, move it or pick another with
    // the arrows, set off a blast at it.
    kPickDisc,
    kHoldPicked,
    kBlastPicked,
    kArrowLeft,
    kArrowRight,
    kArrowUp,
    kArrowDown,
};

struct KeyAction {
    std::string_view key;  // empty: no key
    Action action = Action::kStartStop;
};

// One row of the help: its keys in the order the help lists them, what the
// mouse does to the same effect (or alone, in a row without keys), and what
// a finger does on a touch screen.
struct ControlRow {
    std::array<KeyAction, 4> keys{};
    std::string_view pointer{};
    std::string_view help;
    std::string_view touch{};
};

inline constexpr std::array kControls = {
    ControlRow{.keys = {{{"Space", Action::kStartStop}}}, .help = "start or stop (START, STOP)"},
    ControlRow{.keys = {{{"R", Action::kReset}}}, .help = "reset the scene and stop (RESET)"},
    ControlRow{.keys = {{{"+", Action::kZoomIn}, {"<", Action::kZoomIn}}},
               .pointer = "wheel up",
               .help = "zoom in (\"<\")",
               .touch = "spread two fingers"},
    ControlRow{.keys = {{{"-", Action::kZoomOut}, {">", Action::kZoomOut}}},
               .pointer = "wheel down",
               .help = "zoom out (\">\")",
               .touch = "pinch two fingers"},
    ControlRow{.pointer = "middle or Shift+left drag", .help = "move the view"},
    ControlRow{.keys = {{{"Home", Action::kGoHome}}},
               .pointer = "middle double-click",
               .help = "home view"},
    ControlRow{.keys = {{{"1", Action::kPaceRealTime},
                         {"2", Action::kPaceThreeTimes},
                         {"3", Action::kPaceTenTimes},
                         {"4", Action::kPaceFastest}}},
               .help = "pace: 1x, 3x, 10x real time, fastest"},
    ControlRow{.keys = {{{"N", Action::kSingleFrame}}}, .help = "one frame, while stopped"},
    ControlRow{.keys = {{{"Backspace", Action::kStepBack}}},
               .help = "back one frame, up to 60 s, and stop"},
    ControlRow{.keys = {{{"F", Action::kToggleForceChains}}}, .help = "force chains on or off"},
    ControlRow{.keys = {{{"B", Action::kToggleBlasts}}}, .help = "blasts on or off"},
    ControlRow{.keys = {{{"I", Action::kToggleInfo}}}, .help = "info panel on or off"},
    ControlRow{.keys = {{{"G", Action::kToggleGraph}}},
               .help = "graphs of energy, contacts and forces on or off"},
    ControlRow{.keys = {{{"K", Action::kToggleKinds}}}, .help = "kinds marked by shapes on or off"},
    ControlRow{.keys = {{{"P", Action::kToggleParameters}, {"S", Action::kSpecifiedParameters}}},
               .help = "parameters on or off, specified values"},
    ControlRow{.keys = {{{"H", Action::kToggleHelp}, {"F1", Action::kToggleHelp}}},
               .help = "this help on or off"},
    ControlRow{.keys = {{{"Escape", Action::kHidePanels}}},
               .help = "close this help and the panels, drop the pick"},
    ControlRow{.keys = {{{"Ctrl+S", Action::kSave}}}, .help = "save this moment to a file"},
    ControlRow{.keys = {{{"Ctrl+O", Action::kOpen}}}, .help = "open a saved moment"},
    ControlRow{.keys = {{{"Ctrl+C", Action::kCopyPicture}}}, .help = "copy the picture"},
    ControlRow{.keys = {{{"Ctrl+E", Action::kExportData}}},
               .help = "export the data: CSV, VTK or LAMMPS"},
    ControlRow{.keys = {{{"Ctrl+Q", Action::kClose}, {"Ctrl+W", Action::kClose}}},
               .help = "close the window"},
    ControlRow{.keys = {{{"J", Action::kPickDisc}}},
               .help = "pick a disc: the nearest the centre, then the next"},
    ControlRow{.keys = {{{"Left", Action::kArrowLeft},
                         {"Right", Action::kArrowRight},
                         {"Up", Action::kArrowUp},
                         {"Down", Action::kArrowDown}}},
               .help = "move the held disc, or pick the previous or next"},
    ControlRow{.keys = {{{"T", Action::kHoldPicked}}},
               .help = "take hold of the picked disc, or let it go"},
    ControlRow{.keys = {{{"X", Action::kBlastPicked}}},
               .help = "set off a blast at the picked disc"},
    ControlRow{.pointer = "left button", .help = "hold and drag a disc", .touch = "drag a finger"},
    ControlRow{.pointer = "right button", .help = "set off a blast", .touch = "long press"},
};

// The action of the key named `key` (either spelling above); none for a key
// of no control.
[[nodiscard]] std::optional<Action> ActionOfKey(std::string_view key);

// Whether a key held down takes its action again at each repeat: all do but
// start/stop, which would otherwise flicker between the two.
constexpr bool ActsOnRepeat(Action action) { return action != Action::kStartStop; }

// The controls of a row as the help names them: keys of one action are
// alternatives ("+ or <"), keys of several actions a series ("1 2 3 4"),
// then the mouse ("+ or <, wheel up").
std::string ControlsText(const ControlRow& row);

// The controls of the row that holds `action`, for a button's tooltip.
std::string ControlsText(Action action);

struct HelpRow {
    std::string controls;
    std::string_view help;
};

// Whether the help names the touch gestures too (the browser's page does).
enum class Gestures : bool { kLeftOut, kListed };

// The help, a row per row of the table.
std::vector<HelpRow> HelpRows(Gestures gestures = Gestures::kLeftOut);

}  // namespace Kornbel
