// The table of controls: every key reaches its action under either
// spelling, no key serves two rows, every action has a key, and the help
// reads as the window has always shown it.
#include "play/controls.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace Kornbel {
namespace {

TEST(Controls, EveryKeyReachesItsActionOnce) {
    std::set<std::string> names;
    std::set<Action> actions;
    for (const ControlRow& row : kControls) {
        for (const KeyAction& k : row.keys) {
            if (k.key.empty()) continue;
            const std::string name(k.key);
            EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
            actions.insert(k.action);
            EXPECT_EQ(ActionOfKey(name), k.action) << name;
            // A browser's spelling: the character typed, a letter in lower case.
            if (name.size() == 1 && std::isupper(static_cast<unsigned char>(name[0]))) {
                const std::string lower(1, static_cast<char>(std::tolower(name[0])));
                EXPECT_EQ(ActionOfKey(lower), k.action) << lower;
            }
        }
    }
    EXPECT_EQ(ActionOfKey(" "), Action::kStartStop);
    EXPECT_EQ(ActionOfKey("Ctrl+w"), Action::kClose);
    EXPECT_EQ(ActionOfKey("ArrowLeft"), Action::kArrowLeft);
    EXPECT_EQ(ActionOfKey("ArrowDown"), Action::kArrowDown);
    EXPECT_EQ(actions.size(), std::size_t{32}) << "an action without a key";
    for (const char* other : {"", "Esc", "Q", "W", "0", "5", "F2", "Shift", "=", "space", "Ctrl+",
                              "Ctrl+R", "Ctrl+QQ", "Arrow", "Tab", "Enter"}) {
        EXPECT_EQ(ActionOfKey(other), std::nullopt) << other;
    }
}

TEST(Controls, HelpListsEveryRowAsTheWindowShowsIt) {
    const struct {
        const char* controls;
        const char* help;
    } expected[] = {
        {"Space", "start or stop (START, STOP)"},
        {"R", "reset the scene and stop (RESET)"},
        {"+ or <, wheel up", "zoom in (\"<\")"},
        {"- or >, wheel down", "zoom out (\">\")"},
        {"middle or Shift+left drag", "move the view"},
        {"Home, middle double-click", "home view"},
        {"1 2 3 4", "pace: 1x, 3x, 10x real time, fastest"},
        {"N", "one frame, while stopped"},
        {"Backspace", "back one frame, up to 60 s, and stop"},
        {"F", "force chains on or off"},
        {"B", "blasts on or off"},
        {"I", "info panel on or off"},
        {"G", "graphs of energy, contacts and forces on or off"},
        {"K", "kinds marked by shapes on or off"},
        {"P S", "parameters on or off, specified values"},
        {"H or F1", "this help on or off"},
        {"Escape", "close this help and the panels, drop the pick"},
        {"Ctrl+S", "save this moment to a file"},
        {"Ctrl+O", "open a saved moment"},
        {"Ctrl+C", "copy the picture"},
        {"Ctrl+E", "export the data: CSV, VTK or LAMMPS"},
        {"Ctrl+Q or Ctrl+W", "close the window"},
        {"J", "pick a disc: the nearest the centre, then the next"},
        {"Left Right Up Down", "move the held disc, or pick the previous or next"},
        {"T", "take hold of the picked disc, or let it go"},
        {"X", "set off a blast at the picked disc"},
        {"left button", "hold and drag a disc"},
        {"right button", "set off a blast"},
    };
    const std::vector<HelpRow> rows = HelpRows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].controls, expected[i].controls);
        EXPECT_EQ(rows[i].help, expected[i].help);
    }
    // Tooltips name the row of their button's action.
    EXPECT_EQ(ControlsText(Action::kZoomOut), "- or >, wheel down");
    EXPECT_EQ(ControlsText(Action::kReset), "R");
}

// The page's help adds the touch gestures to their rows and changes no other.
TEST(Controls, HelpListsTouchGesturesWhenAsked) {
    const std::vector<HelpRow> plain = HelpRows();
    const std::vector<HelpRow> listed = HelpRows(Gestures::kListed);
    ASSERT_EQ(listed.size(), plain.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].help, plain[i].help);
        if (listed[i].controls != plain[i].controls) changed.push_back(listed[i].controls);
    }
    const std::vector<std::string> expected = {
        "+ or <, wheel up, spread two fingers", "- or >, wheel down, pinch two fingers",
        "left button, drag a finger", "right button, long press"};
    EXPECT_EQ(changed, expected);
}

// A row's keys either share one action (alternatives) or each have their own
// (a series): a mixed row could not be named in the help.
TEST(Controls, RowsAreAlternativesOrSeries) {
    for (const ControlRow& row : kControls) {
        std::set<Action> actions;
        int keys = 0;
        for (const KeyAction& k : row.keys) {
            if (k.key.empty()) continue;
            ++keys;
            actions.insert(k.action);
        }
        EXPECT_TRUE(actions.size() <= 1 || static_cast<int>(actions.size()) == keys)
            << ControlsText(row);
        EXPECT_TRUE(keys > 0 || !row.pointer.empty()) << row.help;
    }
}

}  // namespace
}  // namespace Kornbel
