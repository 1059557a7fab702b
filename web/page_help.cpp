/*
 * Builds the help rows the page shows and the text of button tooltips from the control table and
 * the page's own keys. NameButton fills two label maps, one by table action and one by page
 * action, and PageHelp reads them for the touch help, so buttons should be named before that help
 * is built.
 */
#include "page_help.h"

#include <map>

#include "play/controls.h"

namespace Kornbel {
namespace {

// The buttons' labels by the action they take.
std::map<Action, std::string>& ActionButtons() {
    // Empty until NameButton runs, so touch help built earlier shows gestures only.
    static std::map<Action, std::string> buttons;
    return buttons;
}
std::map<PageAction, std::string>& PageButtons() {
    static std::map<PageAction, std::string> buttons;
    return buttons;
}

// Closing is the only action of the table a page leaves to the browser.
bool WorksInPage(const ControlRow& row) {
    for (const KeyAction& k : row.keys) {
        // A row is dropped when any of its keys closes, even if its other keys do something else.
        if (!k.key.empty() && k.action == Action::kClose) return false;
    }
    return true;
}

void Append(std::string& text, std::string_view part) {
    // Skips a part already found anywhere in the text, so a label named twice appears once.
    if (part.empty() || text.find(part) != std::string::npos) return;
    if (!text.empty()) text += ", ";
    text += part;
}

// A row on a touch screen: its gesture, then the buttons of its actions.
std::string TouchControls(const ControlRow& row) {
    std::string text;
    Append(text, row.touch);
    for (const KeyAction& k : row.keys) {
        if (k.key.empty()) continue;
        const auto button = ActionButtons().find(k.action);
        if (button != ActionButtons().end()) Append(text, button->second);
    }
    return text;
}

}  // namespace

std::optional<PageAction> PageActionOfKey(std::string_view key) {
    for (const PageKey& k : kPageKeys) {
        // Only one-character keys match, in either case: "l" gives 'L' - 'A' + 'a' = 'l', so it
        // matches "L".
        if (key.size() == 1 && k.key.size() == 1 &&
            (key[0] == k.key[0] || key[0] == k.key[0] - 'A' + 'a')) {
            return k.action;
        }
    }
    return std::nullopt;
}

std::string KeysOfButton(std::string_view key) {
    // A page key's tooltip is the key itself.
    if (PageActionOfKey(key)) return std::string(key);
    const std::optional<Action> action = ActionOfKey(key);
    return action ? ControlsText(*action) : std::string();
}

void NameButton(std::string_view key, std::string_view label) {
    if (const auto page = PageActionOfKey(key)) {
        Append(PageButtons()[*page], label);
    } else if (const auto action = ActionOfKey(key)) {
        Append(ActionButtons()[*action], label);
    }
}

std::vector<TextRow> PageHelp(bool touch) {
    std::vector<TextRow> rows;
    const std::vector<HelpRow> keyed = HelpRows(Gestures::kLeftOut);
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlRow& row = kControls[i];
        if (!WorksInPage(row)) continue;
        // keyed[i] is taken as kControls[i]'s row, so HelpRows must give one row per control in
        // table order.
        std::string controls = touch ? TouchControls(row) : keyed[i].controls;
        if (!controls.empty()) rows.push_back({std::move(controls), std::string(row.help)});
    }
    for (const PageKey& k : kPageKeys) {
        const auto button = PageButtons().find(k.action);
        // On touch a page key appears only once a button has been named for it.
        std::string controls = !touch                          ? std::string(k.key)
                               : button != PageButtons().end() ? button->second
                                                               : std::string();
        if (!controls.empty()) rows.push_back({std::move(controls), std::string(k.help)});
    }
    return rows;
}

}  // namespace Kornbel
