// The C API of save, open and share: the page's moment as snapshot text, out
// and in. Texts cross in the module's memory: the page reads the text written
// and its length, and puts a text to open into the room it asks for.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "page_sandbox.h"
#include "play/state/state.h"

namespace {

using Kornbel::PageSandbox;

std::string& Written() {
    static std::string text;
    return text;
}

std::string& Room() {
    static std::string text;
    return text;
}

std::string& Refusal() {
    static std::string text;
    return text;
}

}  // namespace

extern "C" {

// The most bytes a snapshot text may have.
EMSCRIPTEN_KEEPALIVE double kornbel_snapshot_max_bytes() {
    return static_cast<double>(Kornbel::kMaxSnapshotBytes);
}

// The moment as the text of a .kornbel file, in a buffer the next call
// reuses; kornbel_snapshot_length() gives its length in bytes.
EMSCRIPTEN_KEEPALIVE const char* kornbel_snapshot_save() {
    Written() = Kornbel::WriteSnapshot(PageSandbox().Capture());
    return Written().c_str();
}

EMSCRIPTEN_KEEPALIVE int kornbel_snapshot_length() { return static_cast<int>(Written().size()); }

// Room for a text of `bytes` bytes to open, at most kornbel_snapshot_max_bytes();
// null for more.
EMSCRIPTEN_KEEPALIVE char* kornbel_snapshot_input(int bytes) {
    if (bytes < 0 || static_cast<std::size_t>(bytes) > Kornbel::kMaxSnapshotBytes) return nullptr;
    Room().assign(static_cast<std::size_t>(bytes), '\0');
    return Room().data();
}

// Opens the text put into the room: "" when done, otherwise what is wrong
// with it, and the moment shown stays as it was. Whether opened or not, all
// the open took is freed: the room, the parse and the last save's text.
EMSCRIPTEN_KEEPALIVE const char* kornbel_snapshot_open(int bytes) {
    Refusal() = PageSandbox().OpenText(std::string_view(Room()).substr(0, bytes));
    for (std::string* text : {&Room(), &Written()}) {
        text->clear();
        text->shrink_to_fit();
    }
    return Refusal().c_str();
}

}  // extern "C"
