// The energy ledger: keeping it changes no result; each of its terms counts
// what it says (a drop's arrival, a burst's loss, a throw); a bouncing disc's
// losses close its energy; and going back restores it.
#include "core/energy_ledger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "burst_scene.h"
#include "play/lab/scene_contacts.h"
#include "play/lab/scene_energy.h"
#include "play/sandbox.h"
#include "play_run.h"

namespace Kornbel::testing {
namespace {

double SceneTotal(const ElementStore& store) {
    return MeasureEnergy(store, ListContacts(store)).Total();
}

TEST(EnergyLedger, KeepingItChangesNoResult) {
    // Each run from the same spawn counter, which drops share.
    SetNextSpawnId(kFirstSpawnId);
    PlayRun plain(kBusySchedule);
    std::vector<std::uint64_t> fingerprints;
    for (int checkpoint = 0; checkpoint < 6; ++checkpoint) {
        plain.Frames(100);
        fingerprints.push_back(plain.Fingerprint());
    }
    SetNextSpawnId(kFirstSpawnId);
    PlayRun kept(kBusySchedule);
    kept.store.StartLedger();
    for (const std::uint64_t fingerprint : fingerprints) {
        kept.Frames(100);
        ASSERT_EQ(kept.Fingerprint(), fingerprint) << "frame " << kept.schedule.tickCount();
    }
    // The busy run bonded, burst and blasted: every kind of term had its turn.
    const EnergyLedger& ledger = *kept.store.ledger();
    EXPECT_GT(ledger.burst, 0);
    EXPECT_GT(ledger.blasts, 0);
    EXPECT_GT(ledger.bonds_formed, 0);
    EXPECT_GT(ledger.drops, 0);
}

// A disc dropped on the floor bounces and comes to rest: what the dashpots
// and friction took out, less what the contact's first steps put in, is the
// energy it lost, to a small part of it.
TEST(EnergyLedger, BouncingDiscsLossesCloseItsEnergy) {
    ElementStore store(kWindowBlocks);
    Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    for (int i = 1; i < store.pe_n(); ++i) store.elements()[i].exists = false;
    store.StartLedger();
    const double start = SceneTotal(store);
    double param[10] = {};
    for (int n = 0; n < 2000; ++n) CalcStep(store, kTimeStep, param);
    const EnergyLedger& ledger = *store.ledger();
    const double lost = start - SceneTotal(store);
    EXPECT_GT(lost, 0.05 * start);
    EXPECT_GT(ledger.normal_damping, 0.5 * lost);
    EXPECT_NEAR(ledger.TakenOut() - ledger.PutIn(), lost, 0.01 * start);
}

// Each dropped disc arrives at rest at the top, spinning slowly: the ledger
// counts exactly its energy then.
TEST(EnergyLedger, DropsCountTheEnergyDiscsArriveWith) {
    Sandbox sandbox;
    ElementStore& store = sandbox.store();
    double arrived = 0;
    for (int f = 0; f < 2 * FrameSchedule::kDropInterval; ++f) {
        const int before = CountDiscs(store);
        sandbox.Frame();
        if (CountDiscs(store) > before) {
            Element disc;
            InitElement(&disc, 0, 0, true, kDiscRadius, kSpawnX, kSpawnY, 0, 0, 0, kSpawnOmega);
            arrived += DiscEnergy(disc, kGravity);
        }
    }
    ASSERT_GT(arrived, 0);
    EXPECT_DOUBLE_EQ(store.ledger()->drops, arrived);
}

// Four discs of a kind burst at the first step: the ledger counts all they
// held, motion, height and contact; the energy that stays is the rest.
TEST(EnergyLedger, BurstCountsAllTheVanishedDiscsHeld) {
    ElementStore store(kWindowBlocks);
    Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    PlaceFourOfAKind(store, 20, 10, true);
    store.StartLedger();
    const double before = SceneTotal(store);
    double held = 0;
    for (int k = 20; k < 24; ++k) held += DiscEnergy(store.elements()[k], kGravity);
    double param[10] = {};
    CalcStep(store, kTimeStep, param);
    for (int k = 20; k < 24; ++k) ASSERT_FALSE(store.elements()[k].exists);
    const EnergyLedger& ledger = *store.ledger();
    // The four discs' contact with each other counted too: a little more.
    EXPECT_GE(ledger.burst, held);
    EXPECT_LT(ledger.burst, held * 1.05);
    EXPECT_NEAR(SceneTotal(store) + ledger.TakenOut() - ledger.PutIn(), before, 0.01 * before);
}

// A throw gives the disc the energy the hand's term counts; going back a
// frame brings back the ledger of that frame, bit for bit.
TEST(EnergyLedger, TheHandCountsWhatItGivesAndGoingBackRestores) {
    Sandbox sandbox;
    sandbox.camera().SetPictureSize(450, 450);
    for (int f = 0; f < 40; ++f) sandbox.Frame();
    const Element& disc = sandbox.store().elements()[0];
    ASSERT_TRUE(sandbox.GrabAt({disc.x, disc.y}, 0));
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(sandbox.MoveGrabTo({disc.x + 2, disc.y + 2}, 10.0 * k));
        sandbox.Frame();
    }
    const double moved = sandbox.store().ledger()->held_disc;
    EXPECT_NE(moved, 0);
    const double before =
        TranslationEnergy(disc) + RotationEnergy(disc) + GravityEnergy(disc, kGravity);
    sandbox.ReleaseGrab(60);
    const double thrown =
        TranslationEnergy(disc) + RotationEnergy(disc) + GravityEnergy(disc, kGravity);
    EXPECT_NEAR(sandbox.store().ledger()->held_disc - moved, thrown - before, 1e-6 * thrown);

    for (int f = 0; f < 30; ++f) sandbox.Frame();
    const EnergyLedger then = *sandbox.store().ledger();
    sandbox.Frame();
    ASSERT_TRUE(sandbox.StepBack());
    const EnergyLedger& now = *sandbox.store().ledger();
    EXPECT_EQ(now.normal_damping, then.normal_damping);
    EXPECT_EQ(now.drops, then.drops);
    EXPECT_EQ(now.held_disc, then.held_disc);
    EXPECT_EQ(now.TakenOut(), then.TakenOut());
}

// Changing gravity and a stiffness in the middle of a run changes the
// scene's energy at once; the ledger counts it, so the balance does not jump.
TEST(EnergyLedger, AChangeOfParametersKeepsTheBalance) {
    Sandbox sandbox;
    for (int f = 0; f < 300; ++f) sandbox.Frame();
    const auto balance = [&] {
        return SceneTotal(sandbox.store()) + sandbox.store().ledger()->TakenOut() -
               sandbox.store().ledger()->PutIn();
    };
    const double before = balance();
    Parameters changed = sandbox.parameters();
    changed.physics.gravity = 12;
    changed.physics.particle_contact.kn = 200000;
    ASSERT_EQ(sandbox.SetParameters(changed), "");
    EXPECT_NE(sandbox.store().ledger()->parameters, 0);
    EXPECT_NEAR(balance(), before, 1e-9 * std::fabs(before));
}

}  // namespace
}  // namespace Kornbel::testing
