// What the page adds to the control table: its own keys, the labels of its
// on-screen buttons, and the help as the page shows it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/picture/picture.h"

namespace Kornbel {

// Actions only the page takes.
enum class PageAction {
    kProjector,  // larger text, thicker lines, the picture as large as it fits
};

struct PageKey {
    std::string_view key;
    PageAction action;
    std::string_view help;
};

inline constexpr std::array kPageKeys = {
    PageKey{"L", PageAction::kProjector, "projector: larger text, thicker lines"},
};

// The page's action of a key as KeyboardEvent.key names it (a letter in
// either case); none for any other key.
[[nodiscard]] std::optional<PageAction> PageActionOfKey(std::string_view key);

// The keys a button's tooltip names: its control table row's ("+ or <,
// wheel up") or the page's own; empty for a key of neither.
std::string KeysOfButton(std::string_view key);

// Names the on-screen button that does what `key` does, for the help on a
// touch screen.
void NameButton(std::string_view key, std::string_view label);

// The help: on a touch screen the gestures and the buttons, elsewhere the
// keys and the mouse (the window's help); only controls that work in a page (closing a tab is
// the browser's).
std::vector<TextRow> PageHelp(bool touch);

}  // namespace Kornbel
