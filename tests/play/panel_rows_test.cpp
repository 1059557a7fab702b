// The panels' rows: the info panel's figures taken afresh at most every
// kInfoRefresh while running and at each call while stopped, the help's
// rows, and only the panels that are on.
#include "play/panel_rows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Kornbel {
namespace {

// Gives an empty string when no row has the label. The first fill then counts as fresh only if the
// "simulated time" row really exists.
std::string RowOf(const FramePicture& shown, const std::string& left) {
    for (const TextRow& row : shown.info) {
        if (row.left == left) return row.right;
    }
    return {};
}

TEST(PanelRowsTest, InfoIsTakenAfreshTenTimesASecondWhileRunning) {
    Sandbox sandbox;
    PanelRows panels;
    // The info panel starts off, so this toggle turns it on and Fill writes info rows.
    sandbox.Act(Action::kToggleInfo);
    sandbox.Start();
    // A default time point: only the offsets added to it matter to the refresh.
    const FrameClock::time_point t0{};
    const struct {
        FrameClock::duration at;
        bool fresh;
    } fills[] = {
        {{}, true},
        {PanelRows::kInfoRefresh / 2, false},
        {PanelRows::kInfoRefresh - FrameClock::duration(1), false},
        {PanelRows::kInfoRefresh, true},
        {PanelRows::kInfoRefresh + PanelRows::kInfoRefresh / 2, false},
    };
    std::string shown_time;
    for (const auto& fill : fills) {
        SCOPED_TRACE((std::chrono::duration<double, std::milli>(fill.at).count()));
        // A frame runs before every fill, so simulated time always moves on. An unchanged row can
        // therefore only mean the figures were not taken again.
        sandbox.Frame();
        FramePicture shown;
        panels.Fill(sandbox, shown, t0 + fill.at);
        const std::string now = RowOf(shown, "simulated time");
        EXPECT_EQ(now != shown_time, fill.fresh) << now << " after " << shown_time;
        shown_time = now;
    }
    sandbox.Stop();  // stopped: every picture shows the figures of now
    sandbox.Frame();
    FramePicture shown;
    // Half a refresh after the last fresh fill, so while running this would still show the old
    // figures.
    panels.Fill(sandbox, shown, t0 + PanelRows::kInfoRefresh + PanelRows::kInfoRefresh / 2);
    EXPECT_NE(RowOf(shown, "simulated time"), shown_time);
}

TEST(PanelRowsTest, OnlyThePanelsThatAreOnWithTheirRows) {
    Sandbox sandbox;
    PanelRows window;
    // The page has its own one-row help and its own words for the fastest pace. The window keeps
    // the defaults.
    PanelRows page(std::vector<TextRow>{{"drag", "hold a disc"}});
    page.SetFastestPace("as fast as the display");
    const struct {
        Action toggle;
        bool info, help;
    } steps[] = {{Action::kToggleHelp, false, true},
                 {Action::kToggleInfo, true, true},
                 {Action::kToggleHelp, true, false}};
    for (const auto& step : steps) {
        sandbox.Act(step.toggle);
        FramePicture shown_window;
        FramePicture shown_page;
        window.Fill(sandbox, shown_window);
        page.Fill(sandbox, shown_page);
        EXPECT_EQ(shown_window.info.empty(), !step.info);
        EXPECT_EQ(shown_window.help.empty(), !step.help);
        if (step.help) {
            // Without rows of its own, a PanelRows shows the whole HelpTable.
            EXPECT_EQ(shown_window.help.size(), HelpTable().size());
            ASSERT_EQ(shown_page.help.size(), 1u);
            EXPECT_EQ(shown_page.help[0].left, "drag");
        }
        if (step.info) {
            EXPECT_EQ(RowOf(shown_page, "pace"), "as fast as the display");
            // The window never had SetFastestPace called, so its pace row must read differently.
            EXPECT_NE(RowOf(shown_window, "pace"), "as fast as the display");
        }
    }
    sandbox.Act(Action::kPaceRealTime);  // the page's own words are for the fastest pace only
    FramePicture shown;
    page.Fill(sandbox, shown);
    // At real-time pace the page shows the usual pace text, not its own words.
    EXPECT_EQ(RowOf(shown, "pace"), "1x real time");
}

}  // namespace
}  // namespace Kornbel
