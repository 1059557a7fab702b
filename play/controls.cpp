/*
 * Turns key spellings into the table's names, finds a name's action in kControls in table order,
 * and builds the help's text from the rows.
 */
#include "play/controls.h"

#include <utility>

namespace Kornbel {
namespace {

// A browser's names: " " for Space, "ArrowLeft" and so on for the arrows, a
// letter in the case Shift gave it.
std::string KeyName(std::string_view key) {
    if (key == " ") return "Space";
    constexpr std::string_view kArrow = "Arrow";
    // "ArrowLeft" gives "Left"; a bare "Arrow" has nothing after the prefix and is kept as is.
    if (key.starts_with(kArrow) && key.size() > kArrow.size()) {
        return std::string(key.substr(kArrow.size()));
    }
    std::string name(key);
    constexpr std::string_view kCtrl = "Ctrl+";
    const std::size_t last = name.size() - 1;
    // Only a single character, or "Ctrl+" and one character, is raised to upper case: "a" gives
    // "A", "Ctrl+s" gives "Ctrl+S", and "Escape" stays as it is.
    const bool letter =
        name.size() == 1 || (name.size() == kCtrl.size() + 1 && name.starts_with(kCtrl));
    if (!name.empty() && letter && name[last] >= 'a' && name[last] <= 'z') name[last] += 'A' - 'a';
    return name;
}

bool OneAction(const ControlRow& row) {
    for (const KeyAction& k : row.keys) {
        // Empty key slots are ignored, so a row without keys gives true; "+" and "<" share kZoomIn
        // and give true, while "1" to "4" differ and give false.
        if (!k.key.empty() && k.action != row.keys[0].action) return false;
    }
    return true;
}

}  // namespace

std::optional<Action> ActionOfKey(std::string_view key) {
    const std::string name = KeyName(key);
    for (const ControlRow& row : kControls) {
        for (const KeyAction& k : row.keys) {
            // The first row in table order that holds the name wins; an empty name matches no
            // slot.
            if (!k.key.empty() && k.key == name) return k.action;
        }
    }
    return std::nullopt;
}

std::string ControlsText(const ControlRow& row) {
    const std::string_view separator = OneAction(row) ? " or " : " ";
    std::string text;
    for (const KeyAction& k : row.keys) {
        if (k.key.empty()) continue;
        if (!text.empty()) text += separator;
        text += k.key;
    }
    if (!row.pointer.empty()) {
        if (!text.empty()) text += ", ";
        text += row.pointer;
    }
    return text;
}

std::string ControlsText(Action action) {
    for (const ControlRow& row : kControls) {
        for (const KeyAction& k : row.keys) {
            if (!k.key.empty() && k.action == action) return ControlsText(row);
        }
    }
    return {};
}

std::vector<HelpRow> HelpRows(Gestures gestures) {
    std::vector<HelpRow> rows;
    for (const ControlRow& row : kControls) {
        std::string controls = ControlsText(row);
        if (gestures == Gestures::kListed && !row.touch.empty()) {
            controls += controls.empty() ? "" : ", ";
            controls += row.touch;
        }
        rows.push_back({std::move(controls), row.help});
    }
    return rows;
}

}  // namespace Kornbel
