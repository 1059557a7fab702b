// Storms of the hand on an excited pile, the window's and one of the
// smallest drops: whips thrown into the walls and the floor again and again,
// blasts on discs pressed into the floor, both at once. No disc's centre may
// end a time step outside the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "core/blocks.h"
#include "invariants.h"
#include "play/hand/blast_click.h"
#include "play/hand/hand_energy.h"
#include "play/sandbox.h"
#include "play/time/parameters.h"

namespace Kornbel::testing {
namespace {

// The window's sandbox after 4000 frames of play (about fifty discs, some
// bonded), stirred by a row of blasts along the floor.
void ExcitedPile(Sandbox& sandbox) {
    for (int frame = 0; frame < 4000; ++frame) sandbox.Frame();
    for (int x = -18; x <= 18; x += 6) sandbox.BlastAt({double(x), -38});
    for (int frame = 0; frame < 3; ++frame) sandbox.Frame();
}

// The disc nearest to `at`.
int NearestDisc(const ElementStore& store, WorldPoint at) {
    int best = -1;
    double best_distance = INFINITY;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& e = store.elements()[i];
        const double d = std::hypot(e.x - at.x, e.y - at.y);
        if (e.exists && d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// A quick hand's clock, ms: 20 ms from one move to the next, so that a
// release 5 ms after a move comes within the flick.
struct PointerClock {
    double Next() { return ms += 20; }
    double Release() const { return ms + 5; }
    double ms = 0;
};

// Grabs the disc nearest to `from`, whips it toward `to` and back
// `whips` times within a frame each, and lets go on the way to `to`, by
// the pointer's `clock`.
void WhipThrow(Sandbox& s, PointerClock& clock, WorldPoint from, WorldPoint to, int whips,
               const std::function<void()>& frame) {
    const int i = NearestDisc(s.store(), from);
    if (i < 0) return;
    s.GrabAt({s.store().elements()[i].x, s.store().elements()[i].y}, clock.ms);
    for (int k = 0; k < whips; ++k) {
        s.MoveGrabTo(from, clock.Next());
        frame();
        s.MoveGrabTo(to, clock.Next());
        frame();
    }
    s.ReleaseGrab(clock.Release());
    frame();
}

// The first step after which a disc centre lay outside the box, as "frame
// F" text; empty when none did.
struct Watch {
    explicit Watch(Sandbox& s) : sandbox(s) {}
    void Frame() {
        ++frames;
        sandbox.Frame();
        if (escape.empty() && !AllParticlesInBox(sandbox.store())) {
            escape = "a disc left the box in frame " + std::to_string(frames);
        }
        if (fault.empty()) fault = CheckInvariants(sandbox.store());
    }
    Sandbox& sandbox;
    int frames = 0;
    std::string escape;
    std::string fault;
};

TEST(HandStorms, NoDiscLeavesTheBox) {
    const struct {
        const char* name;
        std::function<void(Sandbox&, Watch&, int round)> round;
        int rounds = 30;
    } storms[] = {
        {"whips into the floor",
         [](Sandbox& s, Watch& w, int round) {
             const double x = -15 + 6 * (round % 6);
             PointerClock clock;
             WhipThrow(s, clock, {x, -20}, {x, -200}, 4, [&] { w.Frame(); });
         }},
        {"whips into the side walls",
         [](Sandbox& s, Watch& w, int round) {
             const double side = round % 2 ? 1 : -1;
             PointerClock clock;
             WhipThrow(s, clock, {-side * 10, -35}, {side * 200, -35.0 - round % 5}, 4,
                       [&] { w.Frame(); });
         }},
        {"whips into the corners",
         [](Sandbox& s, Watch& w, int round) {
             const double side = round % 2 ? 1 : -1;
             PointerClock clock;
             WhipThrow(s, clock, {0, 0}, {side * 200, -200}, 3, [&] { w.Frame(); });
         }},
        {"whips up into the ceiling",
         [](Sandbox& s, Watch& w, int round) {
             PointerClock clock;
             WhipThrow(s, clock, {-10.0 + round % 20, -35}, {0, 300}, 3, [&] { w.Frame(); });
         }},
        {"blasts on discs pressed into the floor",
         [](Sandbox& s, Watch& w, int round) {
             const double x = -16 + 8 * (round % 5);
             const int i = NearestDisc(s.store(), {x, -45});
             s.GrabAt({s.store().elements()[i].x, s.store().elements()[i].y}, 0);
             s.MoveGrabTo({x, -1000}, 20);
             for (int k = 0; k < 6; ++k) {
                 const Element& held = s.store().elements()[i];
                 s.BlastAt({held.x, held.y + 4});
                 s.BlastAt({held.x + 5, held.y + 2});
                 w.Frame();
             }
             s.ReleaseGrab(25);
         }},
        {"blasts on discs resting on the floor",
         [](Sandbox& s, Watch& w, int round) {
             for (int k = 0; k < 5; ++k) {
                 for (double x = -19; x <= 19; x += 6.5) s.BlastAt({x + round % 3, -41.0 + k % 2});
                 w.Frame();
             }
         }},
        {"throws and blasts at once",
         [](Sandbox& s, Watch& w, int round) {
             const double x = -15 + 5 * (round % 7);
             PointerClock clock;
             WhipThrow(s, clock, {x, -10}, {x + 100, -300}, 3, [&] {
                 s.BlastAt({-x, -42});
                 s.BlastAt({x, -30});
                 w.Frame();
             });
         }},
        {"a random mix of whips, blasts and pressed blasts",
         [](Sandbox& s, Watch& w, int round) {
             // minstd_rand gives the same sequence everywhere.
             static std::minstd_rand random;
             if (round == 0) random.seed(8);
             const auto within = [&](double low, double high) {
                 return low + (high - low) * static_cast<double>(random() % 10000) / 10000;
             };
             const WorldPoint at{within(-19, 19), within(-44, 16)};
             switch (random() % 3) {
                 case 0: {
                     PointerClock clock;
                     s.GrabAt(at, clock.ms);
                     for (int k = 1 + static_cast<int>(random() % 5); k > 0; --k) {
                         s.MoveGrabTo({within(-19, 19), within(-44, 36)}, clock.Next());
                         w.Frame();
                         s.MoveGrabTo(
                             {random() % 2 ? 300.0 : -300.0, random() % 2 ? 300.0 : -300.0},
                             clock.Next());
                         w.Frame();
                     }
                     s.ReleaseGrab(clock.Release());
                     w.Frame();
                     break;
                 }
                 case 1:
                     for (int k = 0; k < 4; ++k) {
                         s.BlastAt({at.x, within(-44, -34)});
                         w.Frame();
                     }
                     break;
                 default:
                     s.GrabAt(at, 0);
                     s.MoveGrabTo({at.x, -1000}, 20);
                     for (int k = 0; k < 8; ++k) {
                         s.BlastAt({at.x + within(-3, 3), -40});
                         w.Frame();
                     }
                     s.ReleaseGrab(25);
                     w.Frame();
             }
         },
         300},
    };
    // The window's pile, and one of the smallest and lightest drops, twice as
    // many of them.
    Parameters small_drops;
    small_drops.drop_radius = FindParameter("drop_radius")->min;
    small_drops.drop_interval = 40;
    for (const Parameters& parameters : {kSpecifiedParameters, small_drops}) {
        for (const auto& storm : storms) {
            Sandbox sandbox;
            ASSERT_EQ(sandbox.SetParameters(parameters), "");
            ExcitedPile(sandbox);
            Watch watch(sandbox);
            for (int round = 0; round < storm.rounds && watch.escape.empty(); ++round) {
                storm.round(sandbox, watch, round);
            }
            const std::string pile = parameters == small_drops ? ", small drops" : "";
            EXPECT_EQ(watch.escape, "") << storm.name << pile;
            EXPECT_EQ(watch.fault, "") << storm.name << pile;
        }
    }
}

double TotalKineticEnergy(const ElementStore& store) {
    double total = 0;
    for (int i = 0; i < store.pe_n(); ++i) {
        if (store.elements()[i].exists) total += KineticEnergy(store.elements()[i]);
    }
    return total;
}

// Throw after throw and blast after blast into an excited pile: no release
// and no kick raises the discs' kinetic energy beyond the cap, or at all
// where it was beyond it already.
TEST(HandStorms, HandEnergyIsBoundedAsAWhole) {
    Sandbox sandbox;
    ExcitedPile(sandbox);
    ElementStore& store = sandbox.store();
    HandBlasts blasts;
    for (int round = 0; round < 40; ++round) {
        const double x = -15 + 5 * (round % 7);
        PointerClock clock;
        WhipThrow(sandbox, clock, {x, -20}, {x + 100, -300}, 2, [&] {
            if (sandbox.grab().holding()) {
                // Just before the release that ends this throw.
                const double before = TotalKineticEnergy(store);
                const int held = sandbox.grab().slot();
                sandbox.ReleaseGrab(clock.Release());
                EXPECT_LE(TotalKineticEnergy(store),
                          std::max(before, HandEnergyCap(kSpecifiedPhysics)) * (1 + 1e-12))
                    << "throw " << round;
                sandbox.GrabAt({store.elements()[held].x, store.elements()[held].y},
                               clock.Release());
            }
            sandbox.Frame();
        });
        blasts.SetOff({-x, -40});
        blasts.SetOff({x, -30});
        for (int step = 0; step < HandBlasts::kPushSteps; ++step) {
            const double before = TotalKineticEnergy(store);
            blasts.Push(store);
            EXPECT_LE(TotalKineticEnergy(store),
                      std::max(before, HandEnergyCap(kSpecifiedPhysics)) * (1 + 1e-12))
                << "blast " << round;
            CalcStep(store, kTimeStep, std::array<double, 10>{}.data());
        }
    }
}

}  // namespace
}  // namespace Kornbel::testing
