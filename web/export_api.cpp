// The C API of the data export: the formats, and the files of one export as
// texts the page downloads. Texts cross in the module's memory, as the
// snapshot's do; the next export reuses it.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "page_sandbox.h"
#include "play/export/export.h"

namespace {

using Kornbel::ExportFile;
using Kornbel::ExportFormats;

// The name the page gives every exported file before its ending.
constexpr const char* kStem = "kornbel";

std::vector<ExportFile>& Files() {
    static std::vector<ExportFile> files;
    return files;
}

std::string& Text() {
    static std::string text;
    return text;
}

bool IsFormat(int k) { return k >= 0 && static_cast<std::size_t>(k) < ExportFormats().size(); }
bool IsFile(int k) { return k >= 0 && static_cast<std::size_t>(k) < Files().size(); }

const char* Copy(std::string_view text) {
    Text().assign(text);
    return Text().c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kornbel_export_formats() {
    return static_cast<int>(ExportFormats().size());
}

// Format k's menu title ("Discs (CSV)"); "" for no format.
EMSCRIPTEN_KEEPALIVE const char* kornbel_export_title(int k) {
    return Copy(IsFormat(k) ? ExportFormats()[static_cast<std::size_t>(k)].title : "");
}

// Writes the scene in format k; the number of files written (0 for no format).
EMSCRIPTEN_KEEPALIVE int kornbel_export(int k) {
    Files().clear();
    if (!IsFormat(k)) return 0;
    const Kornbel::Sandbox& sandbox = Kornbel::PageSandbox();
    Files() = Kornbel::ExportScene(ExportFormats()[static_cast<std::size_t>(k)].format,
                                   sandbox.store(), sandbox.series(), kStem);
    return static_cast<int>(Files().size());
}

// File f of the last export: its name, its text and the text's length in
// bytes; "" and 0 past the last file.
EMSCRIPTEN_KEEPALIVE const char* kornbel_export_name(int f, int k) {
    if (!IsFile(f) || !IsFormat(k)) return Copy("");
    const std::string_view extension = ExportFormats()[static_cast<std::size_t>(k)].extension;
    return Copy(kStem + Files()[static_cast<std::size_t>(f)].suffix + std::string(extension));
}

EMSCRIPTEN_KEEPALIVE const char* kornbel_export_text(int f) {
    return IsFile(f) ? Files()[static_cast<std::size_t>(f)].text.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int kornbel_export_length(int f) {
    return IsFile(f) ? static_cast<int>(Files()[static_cast<std::size_t>(f)].text.size()) : 0;
}

}  // extern "C"
