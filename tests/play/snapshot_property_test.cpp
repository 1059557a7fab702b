// Only states that play can reach open, and each one that does runs on: it
// runs 1000 frames with every disc in the box and saves again to a text that
// opens to the same state. Checked over the kept file of each version, the
// snapshot fuzz corpus and moments of play with the hand at work.
#include "snapshot_property.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "play/sandbox.h"
#include "play/state/snapshot_text.h"

namespace Kornbel::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 1000;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SnapshotProperty, KeptFilesThatOpenRunAndSaveAgain) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(KORNBEL_SNAPSHOT_FIXTURES)) {
        files.push_back(entry.path());
    }
    const std::size_t fixtures = files.size();
    for (const auto& entry : fs::directory_iterator(KORNBEL_SNAPSHOT_CORPUS)) {
        files.push_back(entry.path());
    }
    int opened = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const OpenedRun run = OpenRunAndSaveAgain(ReadAll(files[k]), kFrames);
        opened += run.opened ? 1 : 0;
        EXPECT_EQ(run.fault, "") << files[k].filename();
        // Each version's kept file is sound.
        if (k < fixtures) {
            EXPECT_TRUE(run.opened) << files[k].filename();
        }
    }
    std::printf("snapshot property: %d of %zu kept files open\n", opened, files.size());
}

// Moments of a long run, whips and blasts among them, saved at their most
// excited: each opens, runs on and saves again.
TEST(SnapshotProperty, MomentsOfPlayOpenRunAndSaveAgain) {
    Sandbox sandbox;
    for (int frame = 0; frame < 3000; ++frame) sandbox.Frame();
    for (int moment = 0; moment < 6; ++moment) {
        const double x = -15 + 6 * moment;
        // A whip of 40 ms, let go at its end.
        sandbox.GrabAt({x, -40}, 0);
        sandbox.GrabAt({0, -40}, 0);
        sandbox.MoveGrabTo({x, -10}, 20);
        sandbox.Frame();
        sandbox.MoveGrabTo({-x, -300}, 40);
        sandbox.Frame();
        sandbox.ReleaseGrab(40);
        sandbox.BlastAt({x, -42});
        sandbox.BlastAt({-x, -30});
        for (int frame = 0; frame < 1 + moment; ++frame) sandbox.Frame();
        const std::string text = WriteSnapshot(sandbox.Capture());
        const OpenedRun run = OpenRunAndSaveAgain(text, kFrames);
        EXPECT_TRUE(run.opened) << "moment " << moment << ": " << ReadSnapshot(text).error;
        EXPECT_EQ(run.fault, "") << "moment " << moment;
    }
}

}  // namespace
}  // namespace Kornbel::testing
