// A saved moment of one running simulation: every record of the four
// blocks, the contact history that is not +0.0, the frame counts, the spawn
// counter, the live hand-set blasts, the parameters in force and the play
// settings a front end shows it with. Restored, it runs
// on bit for bit as the simulation it was taken from would have.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/element_store.h"
#include "play/hand/hand.h"
#include "play/picture/picture.h"
#include "play/time/time.h"

namespace Kornbel {

// One entry of a particle's or wall's contact history arrays.
struct HistoryEntry {
    int i, j;  // the row's slot and the partner's slot
    double normal, tangential;
};

struct Snapshot {
    BlockSizes blocks{};
    // Every slot of the four blocks, in order; history pointers are null.
    std::vector<Element> records;
    // Every entry whose normal or tangential bits are not those of +0.0,
    // row by row; all others are +0.0.
    std::vector<HistoryEntry> history;
    std::int64_t ticks = 0;  // frames run
    std::int64_t steps = 0;  // time steps since the last reset
    int next_spawn_id = kFirstSpawnId;
    // Live blasts set off by hand, oldest first.
    std::vector<HandBlast> hand_blasts;
    Parameters parameters;
    PlaySettings settings;
};

// The store's walls must be whole lines at rest (wall_shapes.h).
Snapshot CaptureSnapshot(const ElementStore& store, const FrameSchedule& schedule,
                         const PlaySettings& settings, const HandBlasts& hand_blasts = {});

// Empty when `snapshot` is a sound state for blocks of the sizes `blocks`;
// otherwise what is wrong with it, naming the record or entry.
[[nodiscard]] std::string CheckSnapshot(const Snapshot& snapshot, const BlockSizes& blocks);

// Puts a snapshot that CheckSnapshot found sound for the store's blocks into
// the store, the schedule's counts and parameters and the spawn counter (the hand-set
// blasts are the caller's), its walls whole lines at rest. The store's next
// step rebuilds its pair list from the whole history.
void RestoreSnapshot(const Snapshot& snapshot, ElementStore& store, FrameSchedule& schedule);

// "particles[3]", "walls[0]", "glue[12]" or "bombs[7]": how messages name slot k.
std::string SlotName(const BlockSizes& blocks, int k);

}  // namespace Kornbel
