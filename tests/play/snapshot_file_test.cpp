// Saving is atomic: the file is whole or as it was, whatever fails.
#include "snapshot_file.h"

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
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        const std::string error = SaveTextFile(target.string(), new_text);
        ::_exit(error == "cannot save to " + target.string() + ": File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectOldFileAlone();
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
