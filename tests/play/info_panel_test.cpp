// The info panel's rows: honest labels, the kinds by colour, and no stale
// rate while stopped.
#include "play/picture/info_panel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Kornbel {
namespace {

// Keys each row by its left label, so if two rows shared a label only the last one's right text
// would be kept. Reading a missing label with [] gives an empty string, which then fails the
// comparison.
std::map<std::string, std::string> Rows(const InfoFigures& figures) {
    std::map<std::string, std::string> rows;
    for (const TextRow& row : InfoRows(figures)) rows[row.left] = row.right;
    return rows;
}

TEST(InfoPanel, RowsNameWhatTheyShowAndRatesOnlyWhileRunning) {
    InfoFigures figures;
    figures.scene = {12, 2, 1};
    // Kinds with a count of zero get no words in the discs row: 3, 2, 0, 0, 0, 7 is shown as three
    // colours.
    figures.kinds = {3, 2, 0, 0, 0, 7};
    figures.rates = {60, 2.5, 5.4};
    figures.simulated_time = 12.35;
    figures.contacts = {17, 250000.4};

    figures.running = true;
    std::map<std::string, std::string> rows = Rows(figures);
    EXPECT_EQ(rows["discs"], "12: 3 green, 2 red, 7 purple");
    EXPECT_EQ(rows["CPU per step"], "5.4 µs");
    EXPECT_EQ(rows["Δt"], "5 ms, 10 a frame");
    EXPECT_EQ(rows["simulated time"], "12.35 s");
    EXPECT_EQ(rows["contacts"], "17");
    // The force 250000.4 is shown as the whole number 250000.
    EXPECT_EQ(rows["largest contact force"], "250000");
    EXPECT_EQ(rows["frames/s"], "60");
    EXPECT_EQ(rows["world speed"], "2.50x real time");
    // count rather than [] here, so checking that no "time step" row exists does not insert one.
    EXPECT_EQ(rows.count("time step"), 0u);

    // Only running changes, so any row that differs from the one above is caused by the stopped
    // state alone.
    figures.running = false;
    rows = Rows(figures);
    EXPECT_EQ(rows["frames/s"], "stopped");
    EXPECT_EQ(rows["world speed"], "stopped");
    EXPECT_EQ(rows["CPU per step"], "5.4 µs");  // the cost of the steps that ran
}

}  // namespace
}  // namespace Kornbel
