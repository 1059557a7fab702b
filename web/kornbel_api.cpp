// The C API the page calls: the page's Sandbox, its frames made on the
// display's refresh, the window's buttons and the control table's keys, the
// pointer in the picture's logical pixels, and the labels' texts.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <string>

#include "effect_bits.h"
#include "page_help.h"
#include "page_sandbox.h"
#include "play/controls.h"
#include "play/lab/lab.h"
#include "play/picture/picture.h"
#include "play/state/state.h"

namespace {

using Kornbel::FrameClock;
using Kornbel::PageSandbox;

using Kornbel::EffectBits;
using Kornbel::kProjectorBit;
using Kornbel::kTimingBit;

int Act(Kornbel::Action action) { return EffectBits(PageSandbox().Act(action)); }

// A point of the picture in logical pixels, as a point of the world.
Kornbel::WorldPoint World(double x, double y) {
    return PageSandbox().camera().View().ToWorld({x, y});
}

FrameClock::duration Milliseconds(double ms) {
    return std::chrono::duration_cast<FrameClock::duration>(
        std::chrono::duration<double, std::milli>(ms));
}

// Text of a number for the labels, as the window writes it: 15 significant
// digits, no trailing zeros. The buffer is reused by the next call.
const char* NumberText(double value) {
    static char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

extern "C" {

// The buttons; each returns its effect's bits.
EMSCRIPTEN_KEEPALIVE int kornbel_start() { return PageSandbox().Start() ? kTimingBit : 0; }
EMSCRIPTEN_KEEPALIVE int kornbel_stop() { return PageSandbox().Stop() ? kTimingBit : 0; }
EMSCRIPTEN_KEEPALIVE int kornbel_reset() { return Act(Kornbel::Action::kReset); }
EMSCRIPTEN_KEEPALIVE int kornbel_zoom_in() { return Act(Kornbel::Action::kZoomIn); }
EMSCRIPTEN_KEEPALIVE int kornbel_zoom_out() { return Act(Kornbel::Action::kZoomOut); }

EMSCRIPTEN_KEEPALIVE int kornbel_running() { return PageSandbox().running(); }
// 1 to 4, as the keys name the paces.
EMSCRIPTEN_KEEPALIVE int kornbel_pace() { return static_cast<int>(PageSandbox().pace()) + 1; }

// A key of the control table as KeyboardEvent.key names it, with "Ctrl+"
// before it while Control is held; `repeat` for a held key's repeats.
// Returns the effect's bits, or -1 for a key of no control (the browser's
// own) and for closing, which a page leaves to the browser.
EMSCRIPTEN_KEEPALIVE int kornbel_key(const char* key, int repeat) {
    if (Kornbel::PageActionOfKey(key) == Kornbel::PageAction::kProjector) {
        return repeat ? 0 : kProjectorBit;
    }
    const auto action = Kornbel::ActionOfKey(key);
    if (!action || *action == Kornbel::Action::kClose) return -1;
    if (repeat && !Kornbel::ActsOnRepeat(*action)) return 0;
    return Act(*action);
}

// The keys a button's tooltip names, for the button that presses `key`.
EMSCRIPTEN_KEEPALIVE const char* kornbel_keys_of_button(const char* key) {
    static std::string text;
    text = Kornbel::KeysOfButton(key);
    return text.c_str();
}

// The overlays shown, as bits: 1 force chains, 2 blasts, 4 info, 8 help,
// 16 kinds, 32 the graph panel, 64 the parameter panel.
EMSCRIPTEN_KEEPALIVE int kornbel_overlays() {
    const Kornbel::OverlaySwitches& o = PageSandbox().overlays();
    return (o.force_chains ? 1 : 0) | (o.blasts ? 2 : 0) | (o.info ? 4 : 0) | (o.help ? 8 : 0) |
           (o.kinds ? 16 : 0) | (o.graph ? 32 : 0) | (o.parameters ? 64 : 0);
}

// For what the page says in words: discs burst since the last reset, the
// discs of each kind and its colour, and the scene's counts.
EMSCRIPTEN_KEEPALIVE double kornbel_burst_since_reset() {
    return static_cast<double>(PageSandbox().burst_since_reset());
}
EMSCRIPTEN_KEEPALIVE int kornbel_kind_count(int kind) {
    if (kind < 0 || kind >= Kornbel::FrameSchedule::kKinds) return 0;
    return Kornbel::CountDiscsByKind(PageSandbox().store())[static_cast<std::size_t>(kind)];
}
EMSCRIPTEN_KEEPALIVE int kornbel_kinds() { return Kornbel::FrameSchedule::kKinds; }
EMSCRIPTEN_KEEPALIVE const char* kornbel_kind_colour(int kind) {
    static std::string text;
    text = Kornbel::KindColour(kind);
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* kornbel_counts_text() {
    static std::string text;
    const Kornbel::ElementStore& store = PageSandbox().store();
    const Kornbel::SceneCounts counts = Kornbel::CountScene(store);
    // "13 discs: 3 green, 10 red; 5 bonds; 0 blasts"
    text = Kornbel::DiscsText(counts.discs, Kornbel::CountDiscsByKind(store));
    text.insert(std::min(text.find(':'), text.size()), " discs");
    text += "; " + std::to_string(counts.bonds) + " bonds; " + std::to_string(counts.blasts) +
            " blasts";
    return text.c_str();
}

// One frame, running or not: the console's and the tests' way to go on.
EMSCRIPTEN_KEEPALIVE void kornbel_frame() { PageSandbox().Frame(); }

// Called at each display refresh while running: makes the frames due by
// `early_ms` from now (a frame due just after this refresh would otherwise
// wait for the next one), those of a run up to `lag_ms` behind included, so
// that a pace of several frames per refresh holds; spends at most
// `budget_ms`, and at the fastest pace as many as that holds. A refresh
// after a longer pause (a hidden tab) makes one frame, and the pace goes on
// from there. Returns the number of frames made.
EMSCRIPTEN_KEEPALIVE int kornbel_run_due_frames(double early_ms, double lag_ms, double budget_ms) {
    Kornbel::Sandbox& sandbox = PageSandbox();
    const FrameClock::duration early = Milliseconds(early_ms);
    const FrameClock::duration lag = Milliseconds(lag_ms);
    const FrameClock::duration budget = Milliseconds(budget_ms);
    const FrameClock::time_point start = FrameClock::now();
    int frames = 0;
    while (sandbox.running() && FrameClock::now() - start < budget &&
           sandbox.FrameDue(early, lag)) {
        sandbox.Frame();
        ++frames;
    }
    return frames;
}

// The pointer, in the picture's logical pixels (450 across), at `ms`, the
// event's timeStamp. Each returns whether the picture changed.
EMSCRIPTEN_KEEPALIVE int kornbel_grab_at(double x, double y, double ms) {
    return PageSandbox().GrabAt(World(x, y), ms);
}
EMSCRIPTEN_KEEPALIVE int kornbel_grab_move(double x, double y, double ms) {
    return PageSandbox().MoveGrabTo(World(x, y), ms);
}
EMSCRIPTEN_KEEPALIVE int kornbel_grab_release(double ms) { return PageSandbox().ReleaseGrab(ms); }
EMSCRIPTEN_KEEPALIVE int kornbel_holding() { return PageSandbox().grab().holding(); }
// The held disc's centre in the picture's logical pixels, its x (y = 0) or
// its y (y = 1); not a number while no disc is held.
EMSCRIPTEN_KEEPALIVE double kornbel_held_place(int y) {
    const Kornbel::Sandbox& sandbox = PageSandbox();
    if (!sandbox.grab().holding()) return std::numeric_limits<double>::quiet_NaN();
    const Kornbel::Element& disc = sandbox.store().elements()[sandbox.grab().slot()];
    const Kornbel::PicturePoint at = sandbox.camera().View().ToLogical({disc.x, disc.y});
    return y ? at.y : at.x;
}
EMSCRIPTEN_KEEPALIVE int kornbel_blast_at(double x, double y) {
    return PageSandbox().BlastAt(World(x, y));
}
// The wheel or a pinch: one zoom step in or out about the point, which stays
// where it is.
EMSCRIPTEN_KEEPALIVE int kornbel_zoom_about(double x, double y, int in) {
    return PageSandbox().camera().ZoomAbout(World(x, y), in != 0);
}
// A drag of the view by (dx, dy) logical pixels.
EMSCRIPTEN_KEEPALIVE int kornbel_pan_by(double dx, double dy) {
    return PageSandbox().camera().PanByPixels(dx, dy);
}
EMSCRIPTEN_KEEPALIVE int kornbel_go_home() { return Act(Kornbel::Action::kGoHome); }
// The factor of one zoom step, for the page's pinch.
EMSCRIPTEN_KEEPALIVE double kornbel_zoom_factor() { return Kornbel::Camera::kZoomFactor; }

// The labels: simulated time, zoom and the diagnostic value.
EMSCRIPTEN_KEEPALIVE const char* kornbel_time_text() {
    return NumberText(PageSandbox().schedule().SimulatedTime());
}
EMSCRIPTEN_KEEPALIVE const char* kornbel_scale_text() {
    return NumberText(PageSandbox().camera().camscale());
}
EMSCRIPTEN_KEEPALIVE const char* kornbel_diagnostic_text() {
    return NumberText(PageSandbox().schedule().param()[1]);
}

// The state's hash as "0x" and 16 hex digits, in a buffer the next call reuses.
EMSCRIPTEN_KEEPALIVE const char* kornbel_state_hash() {
    static char text[19];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, Kornbel::HashStore(PageSandbox().store()));
    return text;
}

}  // extern "C"
