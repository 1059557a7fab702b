#include "play/state/snapshot_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Kornbel {

namespace {

std::string Problem(const std::string& what, const std::string& path, int error) {
    return "cannot " + what + " " + path + ": " + std::strerror(error);
}

// Closes a descriptor when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the result: a write may fail only here.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Ignores a signal while it lives, then restores what was there.
class SignalIgnored {
public:
    explicit SignalIgnored(int signal) : signal_(signal) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        ::sigaction(signal_, &ignore, &before_);
    }
    SignalIgnored(const SignalIgnored&) = delete;
    SignalIgnored& operator=(const SignalIgnored&) = delete;
    ~SignalIgnored() { ::sigaction(signal_, &before_, nullptr); }

private:
    int signal_;
    struct sigaction before_ {};
};

// The file a save to `path` replaces: through any symbolic links, so that
// the link stays and its target gets the new text. A relative link is read
// from the link's folder. After 40 links (a loop) the path is taken as it is.
std::string FinalTarget(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1,
                         '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return path;
        link.resize(static_cast<std::size_t>(n));
        if (link.front() != '/') {
            const std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) link = path.substr(0, slash + 1) + link;
        }
        path = std::move(link);
    }
    return path;
}

}  // namespace

std::string SaveTextFile(const std::string& path, std::string_view text) {
    const std::string target = FinalTarget(path);
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0;
    if (replaces && !S_ISREG(existing.st_mode)) {
        return "cannot save to " + path + ": not a regular file";
    }
    // Past a file size limit a write fails with EFBIG instead of killing the
    // program, and the temporary file is removed.
    const SignalIgnored file_size_signal(SIGXFSZ);
    std::string temporary = target + ".saving-XXXXXX";
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) return Problem("save to", path, errno);
    auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return Problem("save to", path, error);
    };
    // The replaced file's permissions; a new file's are those of a save so far.
    if (::fchmod(fd.get(), replaces ? existing.st_mode & 07777 : 0644) != 0) return fail(errno);
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.Close() != 0) return fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
    return {};
}

TextFileRead ReadTextFile(const std::string& path, std::size_t max_bytes) {
    // Not blocking: opening a named pipe for reading waits for a writer, and
    // a device may wait for a line; neither is a file to read.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return {std::nullopt, Problem("open", path, errno)};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {std::nullopt, Problem("open", path, errno)};
    if (!S_ISREG(info.st_mode))
        return {std::nullopt, "cannot open " + path + ": not a regular file"};
    if (static_cast<std::size_t>(info.st_size) > max_bytes) {
        return {std::nullopt, path + ": larger than any snapshot (" + std::to_string(info.st_size) +
                                  " bytes; a snapshot takes at most " + std::to_string(max_bytes) +
                                  ")"};
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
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

std::string SaveSnapshotFile(const std::string& path, const Snapshot& snapshot) {
    if (std::string fault = CheckSnapshot(snapshot, snapshot.blocks); !fault.empty()) {
        return "cannot save an unsound state: " + fault;
    }
    return SaveTextFile(path, WriteSnapshot(snapshot));
}

SnapshotRead OpenSnapshotFile(const std::string& path, const BlockSizes& blocks) {
    TextFileRead file = ReadTextFile(path, kMaxSnapshotBytes);
    if (!file.text) return {std::nullopt, file.error};
    SnapshotRead read = ReadSnapshot(*file.text, blocks);
    if (!read.snapshot) read.error = path + ": " + read.error;
    return read;
}

}  // namespace Kornbel
