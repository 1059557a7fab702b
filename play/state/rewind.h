// Going back in time, frame by frame, over the last minute of simulated
// time. A full state is kept every kKeyInterval frames, and for each frame
// since, the edits made before it (grabs, blasts, resets); going back
// restores the last state kept and makes the frames in between again, with
// the same edits, bit for bit as they were made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "play/hand/hand.h"
#include "play/state/snapshot.h"

namespace Kornbel {

// A change made to the simulation between two frames.
struct SceneEdit {
    enum class Kind { kGrab, kMoveGrab, kReleaseGrab, kBlast, kReset, kParameters };
    Kind kind;
    WorldPoint at{};  // where, for kGrab, kMoveGrab and kBlast
    // When the pointer made a grab, a move or a release, ms by the front
    // end's clock; none when the keyboard did.
    std::optional<double> ms{};
    Parameters parameters{};  // the new ones, for kParameters
};

// The simulation's whole state between two frames.
struct Moment {
    Snapshot snapshot;
    DiscGrab grab;
    std::int64_t burst_since_reset = 0;
    EnergyLedger ledger;  // the scene's energy ledger
};

class RewindLog {
public:
    // Going back reaches at least this many frames: 60 s of simulated time.
    static constexpr int kMaxFrames = 1200;
    // Frames between two states kept: going back one frame makes at most
    // this many frames again.
    static constexpr int kKeyInterval = 20;

    // Forgets every frame: the present state is as far back as one can go.
    void Clear();
    // An edit just made to the present state.
    void NoteEdit(const SceneEdit& edit);
    // A frame is about to be made; `capture` gives the present state when it
    // is due to be kept.
    void BeforeFrame(const std::function<Moment()>& capture);

    // Frames one can go back.
    int frames() const { return static_cast<int>(entries_.size()); }

    // Back to the state just before the frame `count` frames ago was made
    // (1: the last frame), count at most frames(): `restore` puts a kept
    // state in place, `apply` makes an edit again and `frame` makes a frame
    // without logging it. False, and nothing done, when not that many frames
    // are kept.
    bool GoBack(int count, const std::function<void(const Moment&)>& restore,
                const std::function<void(const SceneEdit&)>& apply,
                const std::function<void()>& frame);

    // Bytes held: the states kept and the edits.
    std::size_t MemoryBytes() const;

private:
    struct Entry {
        std::optional<Moment> kept;    // the state just before the frame, edits made
        std::vector<SceneEdit> edits;  // made before the frame (and in `kept`)
    };

    int FramesSinceKept() const;
    // Drops the oldest frames that going back no longer needs.
    void Trim();

    std::deque<Entry> entries_;       // the first one always holds a kept state
    std::vector<SceneEdit> pending_;  // made since the last frame
};

}  // namespace Kornbel
