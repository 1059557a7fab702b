/*
 * Keeps one entry per simulated frame so that play can step backwards. NoteEdit gathers edits in
 * pending_, and BeforeFrame moves them into a new entry. On the first entry and every kKeyInterval
 * frames after it, BeforeFrame also stores a captured Moment. Trim drops the oldest stretch once
 * enough later frames remain. GoBack restores the nearest stored Moment at or before the target,
 * replays the frames and edits in between, then cuts the log at the target.
 */
#include "play/state/rewind.h"

#include <utility>

#include "core/kornbel_assert.h"

namespace Kornbel {

void RewindLog::Clear() {
    entries_.clear();
    pending_.clear();
}

void RewindLog::NoteEdit(const SceneEdit& edit) {
    // Of several cursor moves, resets or parameter changes in a row between
    // two frames only the last counts: each undoes what the one before did.
    const bool replaces = edit.kind == SceneEdit::Kind::kMoveGrab ||
                          edit.kind == SceneEdit::Kind::kReset ||
                          edit.kind == SceneEdit::Kind::kParameters;
    if (replaces && !pending_.empty() && pending_.back().kind == edit.kind) {
        pending_.back() = edit;
        return;
    }
    pending_.push_back(edit);
}

// Counts back from the newest entry to the last kept one and adds one for the entry about to be
// made. With [kept, e, e] it gives 3, so with kKeyInterval 20 kept entries fall 20 apart.
int RewindLog::FramesSinceKept() const {
    int frames = 0;
    for (auto it = entries_.rbegin(); it != entries_.rend() && !it->kept; ++it) ++frames;
    return frames + 1;
}

void RewindLog::BeforeFrame(const std::function<Moment()>& capture) {
    Entry entry;
    if (entries_.empty() || FramesSinceKept() >= kKeyInterval) entry.kept = capture();
    entry.edits = std::move(pending_);
    pending_.clear();
    entries_.push_back(std::move(entry));
    Trim();
}

// Finds the second kept entry and drops everything before it, but only while at least kMaxFrames
// entries remain from it on. With 1220 entries kept every 20, the first 20 go and 1200 stay, so a
// full log holds 1200 to 1219 frames.
void RewindLog::Trim() {
    while (true) {
        std::size_t next_kept = 1;
        while (next_kept < entries_.size() && !entries_[next_kept].kept) ++next_kept;
        if (next_kept == entries_.size()) return;
        if (entries_.size() - next_kept < static_cast<std::size_t>(kMaxFrames)) return;
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(next_kept));
    }
}

// With entries [K0, e1, e2] and count 2, the target is 1: K0 is restored, one frame is made and
// e1's edits are applied. Those edits then become pending, and only K0's entry remains.
bool RewindLog::GoBack(int count, const std::function<void(const Moment&)>& restore,
                       const std::function<void(const SceneEdit&)>& apply,
                       const std::function<void()>& frame) {
    if (count < 1 || count > frames()) return false;
    const std::size_t target = entries_.size() - static_cast<std::size_t>(count);
    std::size_t start = target;
    KORNBEL_ASSERT(entries_.front().kept);  // the oldest frame kept is a state
    while (!entries_[start].kept) --start;
    restore(*entries_[start].kept);
    for (std::size_t k = start + 1; k <= target; ++k) {
        frame();
        for (const SceneEdit& edit : entries_[k].edits) apply(edit);
    }
    // The edits before the target frame are made; the next frame logs them.
    pending_ = std::move(entries_[target].edits);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(target), entries_.end());
    return true;
}

std::size_t RewindLog::MemoryBytes() const {
    std::size_t bytes = sizeof(*this) + pending_.capacity() * sizeof(SceneEdit);
    for (const Entry& entry : entries_) {
        bytes += sizeof(Entry) + entry.edits.capacity() * sizeof(SceneEdit);
        if (!entry.kept) continue;
        const Snapshot& s = entry.kept->snapshot;
        bytes +=
            s.records.capacity() * sizeof(Element) + s.history.capacity() * sizeof(HistoryEntry);
        for (const Element& e : s.records) bytes += e.neighbors.capacity() * sizeof(int);
    }
    return bytes;
}

}  // namespace Kornbel
