// One running simulation and everything a front end asks of it: the scene
// and its frame schedule, running or stopped, the pace and the frame rates,
// the zoom, the overlays shown, the held disc, hand-set blasts, and the
// actions of the control table. No toolkit: the front end owns the timer,
// the picture and the input events, and maps them onto these calls. Plain
// calls on plain data, so that a C API can wrap it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/element_store.h"
#include "play/controls.h"
#include "play/hand/hand.h"
#include "play/lab/lab.h"
#include "play/picture/picture.h"
#include "play/state/state.h"
#include "play/time/time.h"

namespace Kornbel {

// What an action changed, for the front end to show.
struct ActionEffect {
    bool timing = false;        // running or pace changed: stop, arm or re-arm the frame timer
    bool zoom = false;          // the zoom changed: show the new factor
    bool frame = false;         // a frame was made: show its labels and picture
    bool picture = false;       // the picture shows something else: redraw it while stopped
    bool close = false;         // the front end closes its window
    bool save = false;          // the front end saves Capture() to a file
    bool open = false;          // the front end asks for a file and opens it
    bool copy_picture = false;  // the front end copies its picture
    bool export_data = false;   // the front end asks for a format and a file and exports
};

class Sandbox {
public:
    // The window's blocks holding the starting scene, stopped, at the fastest
    // pace. The zoom is 0 until the picture's size is known and the camera
    // goes home.
    Sandbox();

    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    ElementStore& store() { return store_; }
    const ElementStore& store() const { return store_; }
    // Tick and step counts, simulated time, the diagnostics of the last step.
    const FrameSchedule& schedule() const { return schedule_; }

    // START and STOP; each returns whether it changed anything.
    bool running() const { return running_; }
    bool Start();
    bool Stop();
    // RESET: the starting scene in the same storage, stopped, the held disc
    // let go (its slot now holds another disc), no hand-set blast, the burst
    // count at 0 and the home zoom. The tick count, the pace and the overlays carry on.
    void Reset();

    // One frame, running or not: the drop when due and the time steps, the
    // hand-set blasts' kicks and the held disc's pull before each step, the
    // held disc let go once it bursts.
    FrameReport Frame();
    // N: a frame, only while stopped; whether one was made.
    bool SingleFrame();

    Pace pace() const { return pacer_.pace(); }
    // Keeps running: a paced run starts its deadlines afresh.
    void SetPace(Pace pace);
    // For the front end's timer while running: whether a frame is due now (at
    // the fastest pace, at every wake), and how long to wait for the next. A
    // front end woken only by the display's refresh counts a frame due
    // within `early` from now as due, lest it wait a whole refresh for it,
    // and makes the frames of a run up to `lag` behind before the deadlines
    // start afresh (FramePacer::TakeFrame).
    [[nodiscard]] bool FrameDue(FrameClock::duration early = {}, FrameClock::duration lag = {});
    int MillisecondsToNextFrame() const;
    // Frames per second, world speed and step cost over the last second.
    FrameRates Rates();
    // Everything the info panel shows.
    InfoFigures Info();

    // What the picture shows: its size, the zoom and the view's centre. The
    // front ends set the picture's size and move the view through it; the
    // actions zoom, RESET goes home and a snapshot keeps the zoom.
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }

    const OverlaySwitches& overlays() const { return overlays_; }

    // The pointer (the mouse's left button, a finger): takes hold of the disc
    // under `at` unless one is held already, drags the held disc toward `to`
    // and lets it go, throwing it with the pointer's velocity over its last
    // PointerTrack::kWindowMs. `ms` is the time of the pointer's event by
    // the front end's clock, in milliseconds. Each returns whether the grab
    // changed (a stopped picture then shows it); a point or a time not
    // finite changes nothing.
    bool GrabAt(WorldPoint at, double ms);
    bool MoveGrabTo(WorldPoint to, double ms);
    bool ReleaseGrab(double ms);
    const DiscGrab& grab() const { return grab_; }

    // The right button: a blast at `at`, when inside the box and clear of
    // the live ones (and finite); whether one was set off.
    bool BlastAt(WorldPoint at);
    const HandBlasts& hand_blasts() const { return hand_blasts_; }

    // The disc the keyboard picked (Action::kPickDisc and the arrows).
    const DiscPick& pick() const { return pick_; }
    // Whether the hand holds the picked disc: the arrows then move it.
    bool HoldingPicked() const;

    // The scene's figures after each frame over the last minute, back to the
    // last reset or opened file; going back drops the frames undone.
    const SeriesLog& series() const { return series_; }

    // The parameters in force (time/parameters.h).
    Parameters parameters() const { return schedule_.parameters(); }
    // New parameters, acting from the next frame; RESET keeps them, going
    // back past the change brings the old ones back. Empty when done;
    // otherwise what is wrong with them, and nothing changed.
    [[nodiscard]] std::string SetParameters(const Parameters& parameters);

    // The parameter panel's picked row, an index into ParameterTable().
    int parameter_row() const { return parameter_row_; }

    // Discs burst in the frames since the last reset.
    std::int64_t burst_since_reset() const { return burst_since_reset_; }

    // Takes one action of the control table.
    ActionEffect Act(Action action);

    // What a frame shows of the scene: its blocks, the force-chain and blast
    // overlays, the hand-set blasts, the held disc and the graph panel's
    // samples while it is on. The info panel's and the help's rows are
    // added by PanelRows (play/panel_rows.h).
    FramePicture Shown() const;

    // The whole running state, with the pace, the overlays and the zoom.
    Snapshot Capture() const;
    // Goes on from a snapshot that CheckSnapshot finds sound for the
    // window's blocks: stopped, nothing held, with its pace, overlays and
    // zoom; going back stops there. Empty when done; otherwise what is wrong
    // with it, and nothing changed.
    [[nodiscard]] std::string Restore(const Snapshot& snapshot);
    // Save and open: empty when done, otherwise what went wrong. A file or
    // text that is refused changes nothing.
    [[nodiscard]] std::string SaveFile(const std::string& path) const;
    [[nodiscard]] std::string OpenFile(const std::string& path);
    [[nodiscard]] std::string OpenText(std::string_view text);

    // Backspace: stops, and goes back to the state just before the last
    // frame, as far as the last RewindLog::kMaxFrames frames; whether it
    // went back.
    bool StepBack();
    int frames_to_go_back() const { return rewind_.frames(); }
    // Bytes the way back takes.
    std::size_t rewind_bytes() const { return rewind_.MemoryBytes(); }

private:
    // A frame as the schedule makes it: the held disc pulled before each
    // step and let go once it bursts; bursts counted.
    FrameReport Advance();
    // The hand's pushes and pulls before a time step.
    void PushAndPull();
    // Makes `change`, a hand's change to the discs, adding the energy it
    // gives them to the ledger's `term`.
    template <typename Change>
    void ByHand(double EnergyLedger::*term, Change&& change);
    // Makes a logged edit again, when going back.
    void Apply(const SceneEdit& edit);
    Moment Now() const;
    // The settings shown now, all of them.
    PlaySettings Settings() const;
    void Resume(const Snapshot& snapshot);
    // Restore of a snapshot already found sound.
    void Adopt(const Snapshot& snapshot);
    // The keyboard's hand: the actions on the picked disc, and an arrow's
    // step (`dx`, `dy` of kArrowStep) for the held disc, or to the next
    // (`forward`) or previous disc picked.
    bool ActOnPicked(Action action);
    // The hand, for the pointer (a time) and the keyboard (none).
    bool Hold(WorldPoint at, std::optional<double> ms);
    bool Lead(WorldPoint to, std::optional<double> ms);
    bool LetGo(std::optional<double> ms);
    bool Arrow(int dx, int dy, bool forward);
    // An arrow on the parameter panel: up and down pick a row, left and
    // right step its value; whether anything changed.
    bool ParameterArrow(int dx, int dy);

    ElementStore store_{kWindowBlocks};  // 200 particles, 4 walls, 100 bonds, 100 bombs
    FrameSchedule schedule_{store_};
    bool running_ = false;
    FramePacer pacer_;
    FrameRateMeter meter_;
    DiscGrab grab_;
    DiscPick pick_;
    HandBlasts hand_blasts_;
    OverlaySwitches overlays_;
    std::int64_t burst_since_reset_ = 0;
    int parameter_row_ = 0;
    RewindLog rewind_;
    SeriesLog series_;

    Camera camera_;
};

}  // namespace Kornbel
