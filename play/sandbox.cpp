#include "sandbox.h"

namespace Kornbel {

Sandbox::Sandbox() { schedule_.Reset(); }

bool Sandbox::Start() {
    if (running_) return false;
    running_ = true;
    if (pacer_.pace() != Pace::kFastest) pacer_.Start(FrameClock::now());
    return true;
}

bool Sandbox::Stop() {
    if (!running_) return false;
    running_ = false;
    return true;
}

void Sandbox::Reset() {
    schedule_.Reset();
    running_ = false;
    grab_.Forget();
    hand_blasts_.Clear();
    burst_since_reset_ = 0;
    RestoreHomeZoom();
}

FrameReport Sandbox::Frame() {
    const FrameClock::time_point start = FrameClock::now();
    // A disc that bursts is let go at once, before a later drop can put a new
    // disc in its slot.
    const FrameReport report = schedule_.Frame({.before =
                                                    [this] {
                                                        hand_blasts_.Push(store_);
                                                        grab_.Pull(store_, FrameSchedule::dt);
                                                    },
                                                .after = [this] { grab_.LetGoIfGone(store_); }});
    burst_since_reset_ += report.discs_burst;
    const FrameClock::time_point end = FrameClock::now();
    meter_.AddFrame(end, report.steps_run, report.steps_run * FrameSchedule::dt, end - start);
    return report;
}

bool Sandbox::SingleFrame() {
    if (running_) return false;
    Frame();
    return true;
}

void Sandbox::SetPace(Pace pace) {
    pacer_.SetPace(pace);
    if (running_ && pace != Pace::kFastest) pacer_.Start(FrameClock::now());
}

bool Sandbox::FrameDue() {
    return pacer_.pace() == Pace::kFastest || pacer_.TakeFrame(FrameClock::now());
}

int Sandbox::MillisecondsToNextFrame() const {
    return pacer_.MillisecondsToDeadline(FrameClock::now());
}

FrameRates Sandbox::Rates() { return meter_.Rates(FrameClock::now()); }

void Sandbox::SetPictureSize(double width, double height) {
    picture_width_ = width;
    picture_height_ = height;
}

void Sandbox::RestoreHomeZoom() {
    camscale_ = picture_width_ / lc;
    zoom_level_ = 0;
}

bool Sandbox::ZoomIn() {
    if (zoom_level_ == kMaxZoomSteps) return false;
    ++zoom_level_;
    camscale_ *= kZoomFactor;
    return true;
}

bool Sandbox::ZoomOut() {
    if (zoom_level_ == -kMaxZoomSteps) return false;
    --zoom_level_;
    camscale_ /= kZoomFactor;
    return true;
}

bool Sandbox::GrabAt(WorldPoint at) {
    if (grab_.holding()) return false;
    grab_.Grab(store_, at);
    return grab_.holding();
}

bool Sandbox::MoveGrabTo(WorldPoint to) {
    if (!grab_.holding()) return false;
    grab_.MoveTo(to);
    return true;
}

bool Sandbox::ReleaseGrab() {
    if (!grab_.holding()) return false;
    grab_.Release(store_);
    return true;
}

bool Sandbox::BlastAt(WorldPoint at) { return hand_blasts_.SetOff(at); }

ActionEffect Sandbox::Act(Action action) {
    switch (action) {
        case Action::kStartStop:
            return {.timing = running_ ? Stop() : Start()};
        case Action::kReset:
            Reset();
            return {.timing = true, .zoom = true};
        case Action::kZoomIn:
            return {.zoom = ZoomIn()};
        case Action::kZoomOut:
            return {.zoom = ZoomOut()};
        case Action::kPaceRealTime:
            SetPace(Pace::kRealTime);
            return {.timing = true};
        case Action::kPaceThreeTimes:
            SetPace(Pace::kThreeTimes);
            return {.timing = true};
        case Action::kPaceTenTimes:
            SetPace(Pace::kTenTimes);
            return {.timing = true};
        case Action::kPaceFastest:
            SetPace(Pace::kFastest);
            return {.timing = true};
        case Action::kSingleFrame:
            return {.frame = SingleFrame()};
        case Action::kToggleForceChains:
            overlays_.force_chains = !overlays_.force_chains;
            return {.picture = true};
        case Action::kToggleBlasts:
            overlays_.blasts = !overlays_.blasts;
            return {.picture = true};
        case Action::kToggleInfo:
            overlays_.info = !overlays_.info;
            return {.picture = true};
        case Action::kToggleHelp:
            overlays_.help = !overlays_.help;
            return {.picture = true};
        case Action::kHidePanels: {
            const bool shown = overlays_.info || overlays_.help;
            overlays_.info = overlays_.help = false;
            return {.picture = shown};
        }
        case Action::kClose:
            return {.close = true};
    }
    return {};
}

}  // namespace Kornbel
