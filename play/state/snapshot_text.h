// A snapshot as text: a versioned, self-describing JSON document (.kornbel).
//
// {"format": "kornbel-snapshot", "version": 1,
//  "blocks": {"particles": 200, "walls": 4, "glue": 100, "bombs": 100},
//  "frames": {"ticks": T, "steps": S}, "next_spawn_id": N,
//  "settings": {"pace": "fastest", "force_chains": false, "blasts": false,
//               "info": false, "zoom_steps": 0},
//  "particles": [record, ...], "walls": [...], "glue": [...], "bombs": [...],
//  "history": [[i, j, normal, tangential], ...],
//  "hand_blasts": [[x, y, age], ...]}
//
// Version 2 adds, after "settings", the parameters in force, every one of
// the parameter table by its key: "parameters": {"gravity": 9.80665, ...,
// "glue": true, "bursts": true}, a switch as true or false. A snapshot with
// the specified parameters is written as version 1, byte for byte as before
// they could change; a version 1 file opens with the specified parameters.
// Version 3 adds the radius of new drops, "drop_radius"; a version 2 file
// opens with the specified radius.
//
// A record is an object named by the record's fields ("exists", "x",
// "neighbors", ...); a field left out is that of a fresh record (0, false,
// no bonds), so the writer leaves those out. Doubles are written as the
// shortest decimal that reads back to the same bits. History entries not
// listed are +0.0. Hand-set blasts are listed oldest first, their age in
// time steps.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/constants.h"
#include "play/state/snapshot.h"

namespace Kornbel {

inline constexpr std::string_view kSnapshotFormat = "kornbel-snapshot";
inline constexpr int kSnapshotVersion = 3;  // the newest version
// Larger than the largest snapshot of the window's blocks, with every history
// entry and field written (about 3.3 MB).
inline constexpr std::size_t kMaxSnapshotBytes = 4u << 20;
inline constexpr std::string_view kSnapshotExtension = ".kornbel";

std::string WriteSnapshot(const Snapshot& snapshot);

struct [[nodiscard]] SnapshotRead {
    std::optional<Snapshot> snapshot;
    std::string error;  // what is wrong, when snapshot is empty
};

// Reads and checks a snapshot for blocks of the sizes `blocks`.
SnapshotRead ReadSnapshot(std::string_view text, const BlockSizes& blocks = kWindowBlocks);

}  // namespace Kornbel
