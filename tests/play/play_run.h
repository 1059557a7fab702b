// One simulation as the window runs it, for the play layer's tests: the
// store, the frame schedule and a held disc pulled before every step.
#pragma once

#include <cstdint>

#include "core/element_store.h"
#include "core/kornbel.h"
#include "play/hand/disc_grab.h"
#include "play/state/state_hash.h"
#include "play/time/frame_schedule.h"

namespace Kornbel::testing {

// Drops every third frame, two kinds: bonds and bursts come within a few
// hundred frames.
inline constexpr ScheduleOptions kBusySchedule{3, 2};
// Drops as often as a player may make them, two kinds: bonds and bursts come
// too, and a snapshot of it opens (its drop interval is allowed).
inline constexpr ScheduleOptions kBusiestPlay{40, 2};

struct PlayRun {
    // The starting scene, as the window builds it.
    explicit PlayRun(const ScheduleOptions& options = {}) : schedule(store, options) {
        Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    }

    void Frames(int count) {
        const StepHooks hooks{[this] { grab.Pull(store, FrameSchedule::dt); },
                              [this] { grab.LetGoIfGone(store); }};
        for (int f = 0; f < count; ++f) schedule.Frame(hooks);
    }

    // Every bit of the state a continuation depends on: the store (history
    // included), the cluster ids, the frame counts and the spawn counter.
    std::uint64_t Fingerprint() const {
        StateHash h;
        h.Add(HashStore(store));
        for (int i = 0; i < store.pe_n(); ++i) {
            if (store.elements()[i].exists) h.Add(store.elements()[i].cluster_id);
        }
        h.Add(schedule.tickCount());
        h.Add(schedule.step());
        h.Add(NextSpawnId());
        return h.value();
    }

    int InUse(int first, int end) const {
        int n = 0;
        for (int k = first; k < end; ++k) n += store.elements()[k].exists ? 1 : 0;
        return n;
    }
    int Bonds() const { return InUse(store.glue_start(), store.bomb_start()); }
    int Blasts() const { return InUse(store.bomb_start(), store.size()); }

    ElementStore store{kWindowBlocks};
    FrameSchedule schedule;
    DiscGrab grab;
};

}  // namespace Kornbel::testing
