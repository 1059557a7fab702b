// The C API the page calls: one running simulation per module, driven by the
// page's display refresh.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "element_store.h"
#include "frame_pacer.h"
#include "frame_schedule.h"
#include "state_hash.h"

namespace {

using namespace std::chrono_literals;

struct Simulation {
    Kornbel::ElementStore store{Kornbel::kWindowBlocks};
    Kornbel::FrameSchedule schedule{store};
    Kornbel::FramePacer pacer;
    bool running = false;
    Simulation() {
        schedule.Reset();
        // A browser has no 1 ms timer: the page starts at a frame per refresh.
        pacer.SetPace(Kornbel::Pace::kThreeTimes);
    }
};

Simulation& Sim() {
    static Simulation sim;
    return sim;
}

// Text of a number for the labels, as the window writes it.
const char* NumberText(double value) {
    static char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kornbel_start() {
    Simulation& sim = Sim();
    if (sim.running) return;
    sim.running = true;
    sim.pacer.Start(Kornbel::FrameClock::now());
}

EMSCRIPTEN_KEEPALIVE void kornbel_stop() { Sim().running = false; }

EMSCRIPTEN_KEEPALIVE int kornbel_running() { return Sim().running; }

EMSCRIPTEN_KEEPALIVE void kornbel_reset() {
    Sim().running = false;
    Sim().schedule.Reset();
}

EMSCRIPTEN_KEEPALIVE void kornbel_frame() { Sim().schedule.Frame(); }

// Called once per display refresh while running: makes the frames that fall
// due within the next `slack_ms` (so a frame due just after this refresh is
// not put off to the next one), spending at most `budget_ms`; at the fastest
// pace, as many as the budget holds. Returns the
// number of frames made.
EMSCRIPTEN_KEEPALIVE int kornbel_run_due_frames(double slack_ms, double budget_ms) {
    Simulation& sim = Sim();
    if (!sim.running) return 0;
    const auto start = Kornbel::FrameClock::now();
    const auto slack = std::chrono::duration_cast<Kornbel::FrameClock::duration>(
        std::chrono::duration<double, std::milli>(slack_ms));
    const auto budget = std::chrono::duration_cast<Kornbel::FrameClock::duration>(
        std::chrono::duration<double, std::milli>(budget_ms));
    const bool fastest = sim.pacer.pace() == Kornbel::Pace::kFastest;
    int frames = 0;
    for (auto now = start; now - start < budget; now = Kornbel::FrameClock::now()) {
        // The fastest pace fills the budget; the others keep their deadlines.
        if (!fastest && !sim.pacer.TakeFrame(now + slack)) break;
        sim.schedule.Frame();
        ++frames;
    }
    return frames;
}

EMSCRIPTEN_KEEPALIVE const char* kornbel_time_text() {
    return NumberText(Sim().schedule.SimulatedTime());
}

EMSCRIPTEN_KEEPALIVE const char* kornbel_diagnostic_text() {
    return NumberText(Sim().schedule.param()[1]);
}

// The state's hash as "0x" and 16 hex digits, in a buffer the next call reuses.
EMSCRIPTEN_KEEPALIVE const char* kornbel_state_hash() {
    static char text[19];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, Kornbel::HashStore(Sim().store));
    return text;
}

}  // extern "C"
