#include "controls.h"

namespace Kornbel {
namespace {

// A browser's names: " " for Space, a letter in the case Shift gave it.
std::string KeyName(std::string_view key) {
    if (key == " ") return "Space";
    std::string name(key);
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') name[0] += 'A' - 'a';
    return name;
}

bool OneAction(const ControlRow& row) {
    for (const KeyAction& k : row.keys) {
        if (!k.key.empty() && k.action != row.keys[0].action) return false;
    }
    return true;
}

}  // namespace

std::optional<Action> ActionOfKey(std::string_view key) {
    const std::string name = KeyName(key);
    for (const ControlRow& row : kControls) {
        for (const KeyAction& k : row.keys) {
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

std::vector<HelpRow> HelpRows() {
    std::vector<HelpRow> rows;
    for (const ControlRow& row : kControls) rows.push_back({ControlsText(row), row.help});
    return rows;
}

}  // namespace Kornbel
