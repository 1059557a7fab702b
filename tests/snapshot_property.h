// What every snapshot that opens must do: run `frames` frames with no disc
// leaving the box (one that an older version let out may stay out), be saved
// again, and that saved text open to the same state.
#pragma once

#include <string>
#include <string_view>

namespace Kornbel::testing {

struct OpenedRun {
    bool opened = false;
    std::string fault;  // empty when the text was refused or held
};

OpenedRun OpenRunAndSaveAgain(std::string_view text, int frames);

}  // namespace Kornbel::testing
