// Snapshots in files. A save never leaves a half-written file: it writes a
// temporary file beside the target, flushes it to the disk and renames it
// over the target, so the old file survives any failure, and the temporary
// file is removed. A save keeps the replaced file's permissions and writes
// through a symbolic link to the file it names.
// Only regular files are read or replaced: a pipe or a device is refused at
// once, without waiting on it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "play/state/snapshot_text.h"

namespace Kornbel {

// Empty when `text` is now the whole content of `path`; otherwise why not,
// with `path` as it was.
[[nodiscard]] std::string SaveTextFile(const std::string& path, std::string_view text);

struct [[nodiscard]] TextFileRead {
    std::optional<std::string> text;
    std::string error;
};

// The content of a regular file of at most `max_bytes` bytes.
TextFileRead ReadTextFile(const std::string& path, std::size_t max_bytes);

// Checks the snapshot first: a file written is one that opens.
[[nodiscard]] std::string SaveSnapshotFile(const std::string& path, const Snapshot& snapshot);

SnapshotRead OpenSnapshotFile(const std::string& path, const BlockSizes& blocks = kWindowBlocks);

}  // namespace Kornbel
