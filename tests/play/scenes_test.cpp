// The scene table and the experiments: each experiment holds the discs it
// is asked for, keeps every one inside its walls with every value finite,
// runs with glue and bursts off, and gives the same run every time.
#include "play/scenes/scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "invariants.h"
#include "play/state/state_hash.h"

namespace Kornbel::testing {
namespace {

TEST(SceneTable, TheBoxComesFirstAndEachExperimentsDiscsLieInItsRange) {
    ASSERT_FALSE(SceneTable().empty());
    EXPECT_EQ(&SceneTable().front(), &BoxScene());
    EXPECT_EQ(BoxScene().key, "kornbel");
    EXPECT_EQ(BoxScene().make, nullptr);
    EXPECT_EQ(BoxScene().physics, kSpecifiedPhysics);
    std::set<std::string_view> keys;
    for (const SceneRow& row : SceneTable()) {
        SCOPED_TRACE(std::string(row.key));
        EXPECT_TRUE(keys.insert(row.key).second) << "name given twice";
        EXPECT_EQ(FindScene(row.key), &row);
        if (&row == &BoxScene()) continue;
        ASSERT_NE(row.make, nullptr);
        EXPECT_LE(row.min_discs, row.discs);
        EXPECT_LE(row.discs, row.max_discs);
    }
    EXPECT_EQ(FindScene("silo "), nullptr);
}

// The whole column, filled to the most discs it takes: every disc placed,
// each inside the walls, between floor and roof, with the store sound.
TEST(JanssenColumn, FillsWithEveryDiscInsideItsWalls) {
    const SceneRow& scene = *FindScene("janssen");
    std::unique_ptr<Experiment> column =
        MakeExperiment(scene, scene.max_discs, JanssenColumn::kPhysics);
    EXPECT_FALSE(column->store().physics().glue);
    EXPECT_FALSE(column->store().physics().bursts);
    for (int f = 1; f <= 4000; ++f) {
        column->Frame();
        if (f % 100 != 0) continue;
        ASSERT_EQ(CheckInvariants(column->store()), "") << "frame " << f;
        const Element* e = column->store().elements();
        for (int i = 0; i < column->store().pe_n(); ++i) {
            if (!e[i].exists) continue;
            ASSERT_LT(std::fabs(e[i].x), JanssenColumn::kHalfWidth) << "frame " << f;
            ASSERT_GT(e[i].y, 0) << "frame " << f;
            ASSERT_LT(e[i].y, JanssenColumn::kHeight) << "frame " << f;
        }
    }
    const std::vector<Figure> figures = column->Figures();
    EXPECT_EQ(figures[0].value, scene.max_discs);
    for (const Figure& figure : figures) EXPECT_TRUE(std::isfinite(figure.value)) << figure.name;
}

// Two runs of one experiment give the same state, and other physics another.
TEST(JanssenColumn, RunsTheSameEveryTime) {
    const auto run = [](const Physics& physics) {
        JanssenColumn column(JanssenColumn::kMinDiscs, physics);
        for (int f = 0; f < 600; ++f) column.Frame();
        return HashStore(column.store());
    };
    EXPECT_EQ(run(JanssenColumn::kPhysics), run(JanssenColumn::kPhysics));
    EXPECT_NE(run(JanssenColumn::kPhysics), run(kSpecifiedPhysics));
}

}  // namespace
}  // namespace Kornbel::testing
