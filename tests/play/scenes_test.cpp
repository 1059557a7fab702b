// The scene table and the experiments: each experiment holds the discs it
// is asked for, keeps every one inside its walls with every value finite,
// runs with glue and bursts off, and gives the same run every time.
#include "play/scenes/scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "core/blocks.h"
#include "invariants.h"
#include "play/state/state_hash.h"
#include "play/time/parameters.h"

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

// The centre of each disc on the inner side of every wall that is a whole
// line: the side the middle of their anchor points lies on. Those walls
// make the container; segments stand within it.
bool AllDiscsWithinWalls(const ElementStore& store) {
    const Element* e = store.elements();
    std::vector<int> container;
    for (int w = 0; w < store.wa_n(); ++w) {
        if (store.wall_shapes().half_length(w) == kWholeLine) {
            container.push_back(store.wall_start() + w);
        }
    }
    // A ring of segments alone, as a drum, is its own container.
    if (container.empty()) {
        for (int w = 0; w < store.wa_n(); ++w) container.push_back(store.wall_start() + w);
    }
    double mx = 0, my = 0;
    for (const int w : container) {
        mx += e[w].x / static_cast<double>(container.size());
        my += e[w].y / static_cast<double>(container.size());
    }
    for (const int w : container) {
        const WallLine line = LineOf(e[w]);
        const bool middle_side = OnNegativeSide(line, mx, my);
        for (int i = 0; i < store.pe_n(); ++i) {
            if (e[i].exists && OnNegativeSide(line, e[i].x, e[i].y) != middle_side) return false;
        }
    }
    return true;
}

// Each experiment, filled with its most discs and settled: every disc
// placed, each within the walls, the store sound, every figure finite.
TEST(Experiments, FillWithEveryDiscWithinTheirWalls) {
    for (const SceneRow& scene : SceneTable()) {
        if (scene.make == nullptr) continue;
        SCOPED_TRACE(std::string(scene.key));
        std::unique_ptr<Experiment> experiment =
            MakeExperiment(scene, scene.max_discs, scene.physics);
        EXPECT_FALSE(experiment->store().physics().glue);
        EXPECT_FALSE(experiment->store().physics().bursts);
        int settled = 0;
        while (settled < 200 && experiment->frames() < 30000) {
            experiment->Frame();
            if (experiment->Figures()[0].value == scene.max_discs) ++settled;
            if (experiment->frames() % 100 != 0) continue;
            ASSERT_EQ(CheckInvariants(experiment->store()), "") << "frame " << experiment->frames();
            ASSERT_TRUE(AllDiscsWithinWalls(experiment->store()))
                << "frame " << experiment->frames();
        }
        EXPECT_EQ(settled, 200) << "not every disc placed";
        for (const Figure& figure : experiment->Figures()) {
            EXPECT_TRUE(std::isfinite(figure.value)) << figure.name;
        }
    }
}

// The physics at the corners of the parameters' ranges, from each
// experiment's own: every corner with every value at one end of its range
// (the rows of the box's drops change no physics). A sample of the corners,
// the two extremes among them.
std::vector<Physics> PhysicsCorners(const Physics& start) {
    const auto rows = static_cast<std::uint32_t>(ParameterTable().size());
    std::vector<std::uint32_t> corners{0, (1u << rows) - 1};
    std::mt19937 bits(2026);
    while (corners.size() < 8) corners.push_back(bits() & ((1u << rows) - 1));
    std::vector<Physics> out;
    for (const std::uint32_t corner : corners) {
        Parameters p;
        p.physics = start;
        for (std::size_t k = 0; k < ParameterTable().size(); ++k) {
            const ParameterRow& row = ParameterTable()[k];
            row.set(p, (corner >> k) & 1 ? row.max : row.min);
        }
        out.push_back(p.physics);
    }
    return out;
}

// Each experiment with its usual discs, under the physics of every sampled
// corner, for half a minute: every disc within the walls, the store sound.
TEST(Experiments, StayWithinTheirWallsAtTheCornersOfThePhysics) {
    for (const SceneRow& scene : SceneTable()) {
        if (scene.make == nullptr) continue;
        for (const Physics& physics : PhysicsCorners(scene.physics)) {
            SCOPED_TRACE(std::string(scene.key) + " gravity " + std::to_string(physics.gravity) +
                         " kn " + std::to_string(physics.particle_contact.kn) + " wall kn " +
                         std::to_string(physics.wall_contact.kn));
            std::unique_ptr<Experiment> experiment = MakeExperiment(scene, scene.discs, physics);
            for (int f = 1; f <= 600; ++f) {
                experiment->Frame();
                if (f % 100 != 0) continue;
                ASSERT_EQ(CheckInvariants(experiment->store()), "") << "frame " << f;
                ASSERT_TRUE(AllDiscsWithinWalls(experiment->store())) << "frame " << f;
            }
        }
    }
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
