// Saving is atomic: the file is whole or as it was, whatever fails.
#include "play/state/snapshot_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Kornbel::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SnapshotSave : public ::testing::Test {
protected:
    // A folder of the test's own: CTest runs the tests side by side.
    SnapshotSave()
        : dir(fs::path(::testing::TempDir()) /
              (std::string("kornbel_save_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(target) << old_text;
    }
    ~SnapshotSave() override {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }

    // The target holds the old text and nothing else lies in the folder.
    void ExpectOldFileAlone() const {
        EXPECT_EQ(ReadAll(target), old_text);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }

    const fs::path dir;
    const fs::path target = dir / "moment.kornbel";
    const std::string old_text = "the old file\n";
    const std::string new_text = std::string(100000, 'x') + "\n";
};

TEST_F(SnapshotSave, ReplacesTheFileWholeAndLeavesNothingBeside) {
    EXPECT_EQ(SaveTextFile(target.string(), new_text), "");
    EXPECT_EQ(ReadAll(target), new_text);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SnapshotSave, MissingFolderFailsWithAMessage) {
    const fs::path missing = dir / "no such folder" / "moment.kornbel";
    EXPECT_EQ(SaveTextFile(missing.string(), new_text),
              "cannot save to " + missing.string() + ": No such file or directory");
    ExpectOldFileAlone();
}

TEST_F(SnapshotSave, DeviceIsNotReplaced) {
    EXPECT_EQ(SaveTextFile("/dev/full", new_text), "cannot save to /dev/full: not a regular file");
    struct stat info {};
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A read-only folder. Root may write into any folder, so under root the save
// runs in a child process that has given up root for the nobody user.
TEST_F(SnapshotSave, ReadOnlyFolderFailsWithAMessageAndKeepsTheOldFile) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    fs::permissions(target, fs::perms::all);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const std::string error = SaveTextFile(target.string(), new_text);
        ::_exit(error == "cannot save to " + target.string() + ": Permission denied" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectOldFileAlone();
}

// A full disk: the file size limit makes the write fail as a full disk does,
// part way through.
TEST_F(SnapshotSave, FullDiskFailsWithAMessageAndKeepsTheOldFile) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal the limit sends is the save's to ignore, and only while it saves.
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        const std::string error = SaveTextFile(target.string(), new_text);
        struct sigaction after {};
        ::sigaction(SIGXFSZ, nullptr, &after);
        ::_exit(error == "cannot save to " + target.string() + ": File too large" &&
                        after.sa_handler == SIG_DFL
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectOldFileAlone();
}

// A careful editor's save: the replaced file keeps its permissions, and a
// symbolic link stays a link, its target (through a relative link and a
// chain of them too) getting the new text.
TEST_F(SnapshotSave, KeepsPermissionsAndWritesThroughSymbolicLinks) {
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SaveTextFile(target.string(), new_text), "");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const fs::path fresh = dir / "fresh.kornbel";
    EXPECT_EQ(SaveTextFile(fresh.string(), new_text), "");
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                   fs::perms::group_read | fs::perms::others_read);

    fs::create_directories(dir / "links");
    const fs::path relative = dir / "links" / "relative.kornbel";
    const fs::path chained = dir / "chained.kornbel";
    fs::create_symlink("../moment.kornbel", relative);
    fs::create_symlink(relative, chained);
    for (const fs::path& link : {relative, chained}) {
        const std::string text = "through " + link.filename().string() + "\n";
        EXPECT_EQ(SaveTextFile(link.string(), text), "") << link;
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(ReadAll(target), text) << link;
    }
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A link to a file not there yet makes the file.
    const fs::path dangling = dir / "dangling.kornbel";
    fs::create_symlink("made.kornbel", dangling);
    EXPECT_EQ(SaveTextFile(dangling.string(), new_text), "");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadAll(dir / "made.kornbel"), new_text);
}

// A named pipe and devices are refused at once: opening them for reading
// would wait for a writer or read for ever. The open runs in a child that
// an alarm ends, so that a wait fails the test instead of hanging it.
TEST(SnapshotOpen, PipesAndDevicesAreRefusedWithoutWaiting) {
    const fs::path pipe = fs::path(::testing::TempDir()) / "kornbel_pipe.kornbel";
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path :
         {pipe.string(), std::string("/dev/zero"), std::string("/dev/null")}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            const std::string error = OpenSnapshotFile(path).error;
            ::_exit(error == "cannot open " + path + ": not a regular file" ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << path;
    }
    fs::remove(pipe);
}

TEST(SnapshotOpen, FilesThatAreNoSnapshotsAreRefusedBeforeReading) {
    const fs::path dir = fs::path(::testing::TempDir());
    EXPECT_EQ(OpenSnapshotFile("/no/such/file.kornbel").error,
              "cannot open /no/such/file.kornbel: No such file or directory");
    EXPECT_EQ(OpenSnapshotFile(dir.string()).error,
              "cannot open " + dir.string() + ": not a regular file");
    const fs::path big = dir / "kornbel_big.kornbel";
    fs::resize_file((std::ofstream(big), big), kMaxSnapshotBytes + 1);
    EXPECT_EQ(OpenSnapshotFile(big.string()).error,
              big.string() +
                  ": larger than any snapshot (4194305 bytes; a snapshot takes at most "
                  "4194304)");
    fs::remove(big);
}

}  // namespace
}  // namespace Kornbel::testing
