// kornbel-run: the window's frame schedule with no window, for scripts,
// batch runs and bug reports. Starts from a snapshot or the starting scene,
// runs frames, and saves the snapshot or prints the state hash at the end.
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "sandbox.h"
#include "state_hash.h"

namespace {

using namespace Kornbel;

constexpr const char* kUsage =
    "Usage: kornbel-run [--open FILE] [--frames N] [--save FILE] [--hash]\n"
    "Runs Kornbel's frame schedule with no window: on every 80th frame a disc\n"
    "drops in, and every frame runs ten time steps of 0.005 s.\n"
    "\n"
    "  --open FILE   start from the snapshot FILE (.kornbel) instead of the\n"
    "                starting scene\n"
    "  --frames N    run N frames (default 0)\n"
    "  --save FILE   write the snapshot of the end state to FILE\n"
    "  --hash        print the end state's hash: 16 hex digits on a line\n"
    "  --help        show this help\n"
    "\n"
    "A bad option or file exits with status 2 and a message.\n";

struct Options {
    std::optional<std::string> open, save;
    std::int64_t frames = 0;
    bool hash = false;
    bool help = false;
};

// Exits with status 2 after the message.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "kornbel-run: %s\n", message.c_str());
    return 2;
}

// The options, or a message saying what is wrong with them.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int k = 1; k < argc; ++k) {
        std::string_view arg = argv[k];
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
            value = std::string(arg.substr(eq + 1));
            arg = arg.substr(0, eq);
        }
        const bool takes_value = arg == "--open" || arg == "--save" || arg == "--frames";
        if (takes_value && !value) {
            if (k + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            value = argv[++k];
        } else if (!takes_value && value) {
            error = std::string(arg) + " takes no value";
            return std::nullopt;
        }
        if (arg == "--open") {
            o.open = *value;
        } else if (arg == "--save") {
            o.save = *value;
        } else if (arg == "--frames") {
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(value->c_str(), &end, 10);
            if (value->empty() || *end != '\0' || errno != 0 || n < 0) {
                error = "--frames needs a whole number of frames, 0 or more, not '" + *value + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (arg == "--hash") {
            o.hash = true;
        } else if (arg == "--help") {
            o.help = true;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options = Parse(argc, argv, error);
    if (!options) return Refuse(error + " (see kornbel-run --help)");
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    // The window's simulation; a snapshot's settings pass on to the save.
    Sandbox sandbox;
    if (options->open) {
        const std::string fault = sandbox.OpenFile(*options->open);
        if (!fault.empty()) return Refuse(fault);
    }
    for (std::int64_t f = 0; f < options->frames; ++f) sandbox.Frame();
    if (options->save) {
        const std::string fault = sandbox.SaveFile(*options->save);
        if (!fault.empty()) return Refuse(fault);
    }
    if (options->hash) std::printf("%016" PRIx64 "\n", HashStore(sandbox.store()));
    return 0;
}
