/*
 * Saves and reads whole text files with POSIX calls, and wraps snapshot checking and parsing
 * around them. A save writes a temporary file beside the target, flushes it to disk and renames it
 * over the target, so readers see either the old file or the new one. A read takes its size and
 * type from the opened descriptor and caps the bytes it keeps. Each function returns its fault as
 * a message naming the path; success is an empty message.
 */
#include "snapshot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Kornbel {

namespace {

// Builds messages such as "cannot open PATH: " followed by the system's text for `error`. Callers
// pass errno before any other call can change it.
std::string Problem(const std::string& what, const std::string& path, int error) {
    return "cannot " + what + " " + path + ": " + std::strerror(error);
}

// Closes a descriptor when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Negative means released or never opened, so nothing is closed twice.
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the result: a write may fail only here.
    int Close() {
        const int result = ::close(fd_);
        // Marks the descriptor released so the destructor does not close it again, even when close
        // failed.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

}  // namespace

// Returns an empty string on success. Up to the rename, the target is untouched on every failure.
std::string SaveTextFile(const std::string& path, std::string_view text) {
    struct stat target {};
    // Refuses an existing target that is a directory, device or similar. A missing target is fine,
    // since the rename creates it.
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        return "cannot save to " + path + ": not a regular file";
    }
    std::string temporary = path + ".saving-XXXXXX";
    // mkstemp replaces the trailing XXXXXX in `temporary` in place and opens the new file, so
    // `temporary` then names the file that must be removed on failure.
    Descriptor fd(::mkstemp(temporary.data()));
    // No temporary file exists yet, so there is nothing to unlink.
    if (fd.get() < 0) return Problem("save to", path, errno);
    auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return Problem("save to", path, error);
    };
    // mkstemp creates the file readable only by its owner; the saved file gets ordinary read
    // permissions instead.
    if (::fchmod(fd.get(), 0644) != 0) return fail(errno);
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
        // A write interrupted by a signal before writing anything is retried. Short writes advance
        // `done` and continue from there.
        if (n < 0 && errno == EINTR) continue;
        // A write that reports zero bytes has no errno, so it is reported as an I/O error.
        if (n <= 0) return fail(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    // Forces the data to disk before the rename makes it visible under the real name.
    if (::fsync(fd.get()) != 0) return fail(errno);
    // Close is checked because a write error may first show up here.
    if (fd.Close() != 0) return fail(errno);
    // rename replaces the target in one step on the same filesystem, which is why the temporary
    // sits next to `path`.
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    return {};
}

// On success `error` is empty; on failure `text` is empty.
TextFileRead ReadTextFile(const std::string& path, std::size_t max_bytes) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return {std::nullopt, Problem("open", path, errno)};
    struct stat info {};
    // fstat on the open descriptor checks the very file that will be read, not whatever the path
    // names later.
    if (::fstat(fd.get(), &info) != 0) return {std::nullopt, Problem("open", path, errno)};
    if (!S_ISREG(info.st_mode))
        return {std::nullopt, "cannot open " + path + ": not a regular file"};
    // Refuses an oversized file before reading any of it.
    if (static_cast<std::size_t>(info.st_size) > max_bytes) {
        return {std::nullopt, path + ": larger than any snapshot (" + std::to_string(info.st_size) +
                                  " bytes; a snapshot takes at most " + std::to_string(max_bytes) +
                                  ")"};
    }
    std::string text;
    char buffer[64 * 1024];
    // Reads until read returns zero, retrying on EINTR, and appends each chunk of up to 64 KiB.
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {std::nullopt, Problem("read", path, errno)};
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (text.size() > max_bytes) {
            return {std::nullopt, path + ": larger than any snapshot"};
        }
    }
    return {std::move(text), {}};
}

// A snapshot that fails CheckSnapshot is never written, so every saved file passes the check it
// will meet when read.
std::string SaveSnapshotFile(const std::string& path, const Snapshot& snapshot) {
    if (std::string fault = CheckSnapshot(snapshot, snapshot.blocks); !fault.empty()) {
        return "cannot save an unsound state: " + fault;
    }
    return SaveTextFile(path, WriteSnapshot(snapshot));
}

// File errors already name the path. Parse errors get the path prefixed here, so every message
// says which file failed.
SnapshotRead OpenSnapshotFile(const std::string& path, const BlockSizes& blocks) {
    TextFileRead file = ReadTextFile(path, kMaxSnapshotBytes);
    if (!file.text) return {std::nullopt, file.error};
    SnapshotRead read = ReadSnapshot(*file.text, blocks);
    if (!read.snapshot) read.error = path + ": " + read.error;
    return read;
}

}  // namespace Kornbel
