// The parameter table, the restitution it shows, and parameters set on a
// running sandbox: refused ones change nothing, accepted ones act from the
// next frame, survive RESET, and going back undoes them.
#include "play/time/parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/element_store.h"
#include "play/picture/parameter_panel.h"
#include "play/sandbox.h"
#include "play/state/parameter_text.h"
#include "play/state/snapshot.h"
#include "play/state/snapshot_text.h"
#include "play/state/state_hash.h"

namespace Kornbel::testing {
namespace {

std::uint64_t Fingerprint(const Sandbox& s) {
    StateHash h;
    h.Add(HashStore(s.store()));
    h.Add(s.schedule().tickCount());
    h.Add(NextSpawnId());
    return h.value();
}

// Each row reads and writes its own value and no other's, and the specified
// value lies inside its range, on the same side of the step as its kind.
TEST(ParameterTable, EachRowHoldsItsOwnValueAndTheSpecifiedOneIsAllowed) {
    std::set<std::string_view> keys;
    for (const ParameterRow& row : ParameterTable()) {
        SCOPED_TRACE(std::string(row.key));
        EXPECT_TRUE(keys.insert(row.key).second) << "key given twice";
        EXPECT_EQ(FindParameter(row.key), &row);
        EXPECT_EQ(CheckValue(row, row.Specified()), ValueProblem::kNone);
        EXPECT_LT(row.min, row.max);
        EXPECT_GT(row.step, 0);
        for (const double end : {row.min, row.max}) {
            Parameters p;
            row.set(p, end);
            EXPECT_EQ(row.get(p), end);
            for (const ParameterRow& other : ParameterTable()) {
                if (&other != &row) {
                    EXPECT_EQ(other.get(p), other.Specified()) << other.key;
                }
            }
        }
    }
    EXPECT_EQ(ParametersFault(kSpecifiedParameters), "");
    EXPECT_EQ(kSpecifiedParameters.physics, kSpecifiedPhysics);
    EXPECT_EQ(FindParameter("wind"), nullptr);
}

TEST(ParameterTable, TextIsReadAsTheRowsKindAndBadTextChangesNothing) {
    const struct {
        const char* key;
        const char* text;
        const char* fault;  // empty when accepted
        double value;
    } cases[] = {
        {"gravity", "5.5", "", 5.5},
        {"gravity", "1.2e1", "", 12},
        {"glue", "off", "", 0},
        {"bursts", "0", "", 0},
        {"glue", "true", "", 1},
        {"kinds", "3", "", 3},
        {"gravity", "", "gravity needs a number, not ''", 0},
        {"gravity", "5 ", "gravity needs a number, not '5 '", 0},
        {"gravity", "0x10", "gravity needs a number, not '0x10'", 0},
        {"gravity", "nan", "gravity needs a number, not 'nan'", 0},
        {"gravity", "-inf", "gravity needs a number, not '-inf'", 0},
        {"gravity", ".5", "gravity needs a number, not '.5'", 0},
        {"gravity", "05", "gravity needs a number, not '05'", 0},
        {"damping", "1e400", "damping must be a finite number, not '1e400'", 0},
        {"wall_stiffness", "-5e5", "wall_stiffness = -500000 is outside 200000 to 2000000", 0},
        {"kinds", "6.5", "kinds must be a whole number, not 6.5", 0},
        {"glue", "0.5", "glue is on or off (1 or 0), not 0.5", 0},
        {"kinds", "on", "kinds needs a number, not 'on'", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        Parameters p;
        const std::string fault = SetParameter(p, c.key, c.text);
        ASSERT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(fault, "");
            EXPECT_EQ(FindParameter(c.key)->get(p), c.value);
        } else {
            EXPECT_NE(fault, "");
            EXPECT_EQ(p, kSpecifiedParameters);
        }
    }
    Parameters p;
    EXPECT_EQ(SetParameter(p, "wind", "3").substr(0, 24), "unknown parameter 'wind'");
}

// The restitution of a head-on impact of two discs of the box, measured
// through the store's steps.
double MeasuredRestitution(const Physics& physics) {
    ElementStore store(kWindowBlocks);
    PlaceBoxWalls(store.elements(), store.pe_n(), store.wa_n());
    store.SetPhysics(physics);  // gravity pulls both alike
    const int rows = ParticlesAndWalls(store.blocks()).size();
    InitElement(store.elements(), 0, rows, true, kDiscRadius, 0, 0, 0, 0, 2, 0);
    InitElement(store.elements(), 1, rows, true, kDiscRadius, 0, 6.5, 0, 0, -2, 0);
    store.elements()[1].type = 1;  // no bond
    double param[10] = {};
    const auto approach = [&] { return store.elements()[0].vy - store.elements()[1].vy; };
    const double before = approach();
    // Until well apart again: the contact lasts about 0.35 s.
    for (int step = 0; step < 200; ++step) CalcStep(store, kTimeStep, param);
    return -approach() / before;
}

TEST(ParameterTable, RestitutionShownIsTheOneOfAHeadOnImpact) {
    EXPECT_NEAR(DiscRestitution(kSpecifiedPhysics), 0.47, 0.005);
    EXPECT_NEAR(WallRestitution(kSpecifiedPhysics), 0.954, 0.001);
    const struct {
        double damping;
        double shown;
    } cases[] = {{0, 1}, {2500, 0.69}, {5000, 0.47}, {20000, 0.0002}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damping);
        Physics physics = kSpecifiedPhysics;
        physics.particle_contact.cn = c.damping;
        EXPECT_NEAR(DiscRestitution(physics), c.shown, 0.01);
        EXPECT_NEAR(MeasuredRestitution(physics), DiscRestitution(physics), 0.03);
    }
    // Past critical damping there is no rebound.
    EXPECT_EQ(HeadOnRestitution({1000, 1, 3000, 1, 1}, 1000), 0);
}

TEST(SandboxParameters, RefusedOnesChangeNothing) {
    Sandbox s;
    for (int f = 0; f < 20; ++f) s.Frame();
    const std::uint64_t before = Fingerprint(s);
    const int back = s.frames_to_go_back();
    const auto refused = [](void (*change)(Parameters&)) {
        Parameters p;
        change(p);
        return p;
    };
    const Parameters bad[] = {
        refused([](Parameters& p) { p.physics.gravity = NAN; }),
        refused([](Parameters& p) { p.physics.particle_contact.kn = -1e5; }),
        refused([](Parameters& p) { p.physics.wall_contact.cn = INFINITY; }),
        refused([](Parameters& p) { p.kinds = 0; }),
        refused([](Parameters& p) { p.drop_interval = 5; }),
        // Outside the table: the tangential damping stays as specified.
        refused([](Parameters& p) { p.physics.particle_contact.cs = 0; }),
    };
    for (const Parameters& p : bad) {
        EXPECT_NE(s.SetParameters(p), "");
        EXPECT_EQ(s.parameters(), kSpecifiedParameters);
    }
    EXPECT_EQ(Fingerprint(s), before);
    EXPECT_EQ(s.frames_to_go_back(), back);
    s.Frame();
    Sandbox plain;
    for (int f = 0; f < 21; ++f) plain.Frame();
    EXPECT_EQ(Fingerprint(s), Fingerprint(plain));
}

// New gravity acts from the next frame, RESET keeps it, and going back
// makes every frame again as it was made, before and after the change.
TEST(SandboxParameters, ActFromTheNextFrameSurviveResetAndGoBackWithTheFrames) {
    Sandbox s;
    Sandbox plain;
    std::vector<std::uint64_t> made;
    for (int f = 0; f < 30; ++f) {
        s.Frame();
        plain.Frame();
        made.push_back(Fingerprint(s));
    }
    ASSERT_EQ(made.back(), Fingerprint(plain));
    Parameters low;
    low.physics.gravity = 4;
    low.kinds = 2;
    ASSERT_EQ(s.SetParameters(low), "");
    EXPECT_EQ(made.back(), Fingerprint(s));  // nothing moved yet
    for (int f = 0; f < 30; ++f) {
        s.Frame();
        plain.Frame();
        made.push_back(Fingerprint(s));
    }
    EXPECT_NE(made.back(), Fingerprint(plain));

    // Back over the change: each state as it was, and the old parameters.
    for (int back = 1; back <= 40; ++back) {
        ASSERT_TRUE(s.StepBack());
        ASSERT_EQ(Fingerprint(s), made[made.size() - 1 - back]) << "back " << back;
        EXPECT_EQ(s.parameters(), back <= 30 ? low : kSpecifiedParameters) << "back " << back;
    }

    ASSERT_EQ(s.SetParameters(low), "");
    s.Act(Action::kReset);
    EXPECT_EQ(s.parameters(), low);
}

// New drops take the radius in force, with the mass and inertia of their
// size, and the discs already there keep theirs. When such drops burst, the
// blasts they leave are as wide as their discs' blasts, and every moment of
// it saves and opens again.
TEST(SandboxParameters, DropsTakeTheRadiusInForceAndTheirMomentsOpenAgain) {
    Sandbox s;
    Parameters small;
    small.drop_radius = FindParameter("drop_radius")->min;
    small.drop_interval = 40;
    small.kinds = 1;
    ASSERT_EQ(s.SetParameters(small), "");
    Element model;
    InitElement(&model, 0, 0, true, small.drop_radius, 0, 0, 0, 0, 0, 0);
    const auto discs = [&] {
        std::vector<const Element*> in_use;
        for (int i = 0; i < s.store().pe_n(); ++i) {
            if (s.store().elements()[i].exists) in_use.push_back(&s.store().elements()[i]);
        }
        return in_use;
    };
    const BlockRange bombs = BombBlock(s.store().blocks());
    bool small_blast = false;
    for (int f = 1; f <= 1200; ++f) {
        s.Frame();
        for (int b = bombs.begin; b < bombs.end; ++b) {
            const Element& bomb = s.store().elements()[b];
            small_blast = small_blast || (bomb.exists && bomb.r == 2 * small.drop_radius);
        }
        if (f % 100 == 0) {
            ASSERT_EQ(CheckSnapshot(s.Capture(), kWindowBlocks), "") << "frame " << f;
        }
    }
    int dropped = 0;
    for (const Element* e : discs()) {
        if (e->cluster_id < kFirstSpawnId) {
            EXPECT_EQ(e->r, kDiscRadius);
        } else {
            ++dropped;
            EXPECT_EQ(e->r, model.r);
            EXPECT_EQ(e->m, model.m);
            EXPECT_EQ(e->inertia, model.inertia);
        }
    }
    EXPECT_GT(dropped, 0);
    EXPECT_TRUE(small_blast) << "no drop burst";

    Sandbox opened;
    ASSERT_EQ(opened.OpenText(WriteSnapshot(s.Capture())), "");
    EXPECT_EQ(opened.parameters(), small);
    EXPECT_EQ(Fingerprint(opened), Fingerprint(s));
}

// The panel's keys: P shows it, up and down pick a row, left and right step
// the value within its range, S brings the specified values back; without
// the panel the arrows and S change no parameter.
TEST(ParameterPanel, ArrowsPickAndStepAndSBringsTheSpecifiedValuesBack) {
    Sandbox s;
    EXPECT_FALSE(s.Act(Action::kArrowRight).picture && s.parameters() != kSpecifiedParameters);
    EXPECT_FALSE(s.Act(Action::kSpecifiedParameters).picture);
    EXPECT_EQ(s.parameters(), kSpecifiedParameters);

    ASSERT_TRUE(s.Act(Action::kToggleParameters).picture);
    const ParameterRow& gravity = ParameterTable()[0];
    EXPECT_TRUE(s.Act(Action::kArrowRight).picture);
    EXPECT_EQ(s.parameters().physics.gravity, gravity.Specified() + gravity.step);
    for (int k = 0; k < 100; ++k) s.Act(Action::kArrowRight);
    EXPECT_EQ(s.parameters().physics.gravity, gravity.max);
    EXPECT_FALSE(s.Act(Action::kArrowRight).picture);  // at the end of its range

    // Down to the last row, a switch: left turns it over.
    const int last = static_cast<int>(ParameterTable().size()) - 1;
    for (int k = 0; k < last + 3; ++k) s.Act(Action::kArrowDown);
    EXPECT_EQ(s.parameter_row(), last);
    EXPECT_TRUE(s.Act(Action::kArrowLeft).picture);
    EXPECT_FALSE(s.parameters().physics.bursts);
    EXPECT_TRUE(s.Act(Action::kArrowUp).picture);
    EXPECT_EQ(s.parameter_row(), last - 1);

    EXPECT_TRUE(s.Act(Action::kSpecifiedParameters).picture);
    EXPECT_EQ(s.parameters(), kSpecifiedParameters);
    EXPECT_FALSE(s.Act(Action::kSpecifiedParameters).picture);  // already
}

// One row per parameter, in the table's order, with its unit; the specified
// values starred, the picked row marked, the restitution beside each damping.
TEST(ParameterPanel, RowsMarkTheSpecifiedValuesAndThePickedRow) {
    Parameters p;
    p.physics.gravity = 5;
    p.physics.particle_contact.cn = 0;  // restitution 1
    p.physics.glue = false;
    const std::vector<TextRow> rows = ParameterPanelRows(p, 2);
    const auto row_of = [&](std::string_view label) -> const TextRow* {
        for (const TextRow& r : rows) {
            if (r.left.ends_with(label)) return &r;
        }
        return nullptr;
    };
    ASSERT_EQ(rows.size(), ParameterTable().size() + 4);  // title, two restitutions, keys
    const struct {
        const char* label;
        const char* right;
    } cases[] = {
        {"gravity", "5 length/s^2  "},
        {"friction disc-disc", "10 *"},
        {"damping disc-disc", "0 force s/length  "},
        {"damping disc-wall", "1000 force s/length *"},
        {"glue", "off  "},
        {"bursts", "on *"},
        {"kinds in play", "6 *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const TextRow* row = row_of(c.label);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->right, c.right);
    }
    EXPECT_EQ(row_of("friction disc-wall")->left, "> friction disc-wall");
    EXPECT_EQ(row_of("gravity")->left, "  gravity");
    // The restitution follows its damping: 1 without, 0.95 at a wall.
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        if (rows[k].left.ends_with("damping disc-disc")) {
            EXPECT_EQ(rows[k + 1].right, "1.00  ");
        } else if (rows[k].left.ends_with("damping disc-wall")) {
            EXPECT_EQ(rows[k + 1].right, "0.95  ");
        }
    }
}

}  // namespace
}  // namespace Kornbel::testing
