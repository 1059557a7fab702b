// kornbel_soak [--frames N] [--reset-every R] [--click-frames C]
// [--hand-frames H]: runs the window's frame schedule N frames long, then C
// more with blasts clicked over the pile, then H more with discs thrown and
// blasts clicked at once, with a RESET every R frames; checks the core's
// invariants after every step (and, in the last two phases, that every disc
// is in the box), prints what it saw and exits 1 on a fault.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "soak_run.h"

namespace {

bool ParsePositive(std::string_view text, long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

bool ParseOptions(int argc, char** argv, Kornbel::soak::SoakOptions& options) {
    for (int k = 1; k < argc; k += 2) {
        const std::string_view name = argv[k];
        if (k + 1 >= argc) return false;
        long* target = name == "--frames"         ? &options.frames
                       : name == "--reset-every"  ? &options.reset_every
                       : name == "--click-frames" ? &options.click_frames
                       : name == "--hand-frames"  ? &options.hand_frames
                                                  : nullptr;
        if (target == nullptr || !ParsePositive(argv[k + 1], *target)) return false;
    }
    return true;
}

void Print(const Kornbel::soak::SoakFigures& f) {
    std::printf("soak: frames %ld, steps %ld, resets %ld, drops %ld\n", f.frames, f.steps, f.resets,
                f.drops);
    std::printf("soak: particles burst %ld, bombs placed %ld, blasts clicked %ld, throws %ld\n",
                f.particles_burst, f.bombs_placed, f.blasts_clicked, f.throws);
    std::printf("soak: most in use at once: particles %d, glue slots %d, bomb slots %d\n",
                f.max_particles, f.max_glue, f.max_bombs);
    if (f.first_frame_outside_box == 0) {
        std::printf("soak: every disc centre stayed inside the box\n");
    } else {
        std::printf("soak: a disc centre left the box, first in frame %ld (%ld steps ended so)\n",
                    f.first_frame_outside_box, f.steps_outside_box);
    }
    std::printf("soak: wall-clock %.1f s\n", f.seconds);
    if (f.fault.empty()) {
        std::printf("soak: invariants held after every step\n");
    } else {
        std::printf("soak: FAULT at %s\n", f.fault.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    Kornbel::soak::SoakOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: %s [--frames N] [--reset-every R] [--click-frames C] [--hand-frames H]\n",
            argv[0]);
        return 2;
    }
    const Kornbel::soak::SoakFigures figures = Kornbel::soak::RunSoak(options);
    Print(figures);
    return figures.fault.empty() ? 0 : 1;
}
