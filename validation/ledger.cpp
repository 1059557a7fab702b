// The energy ledger: the window's scene with its drops runs a minute; at
// every frame the scene's energy, with what the ledger says was taken out
// added back and what was put in taken away, stays the energy it began with,
// but for the time step's error, which shrinks with the step.
#include <algorithm>
#include <cmath>

#include "cases.h"
#include "play/lab/lab.h"
#include "play/sandbox.h"

namespace Kornbel::Validation {

namespace {

constexpr int kFrames = 1200;          // 60 s of the window's frames
constexpr double kShortRunTime = 10;   // s, for the time steps compared
constexpr int kFinerStepDivisor = 16;  // the finer of the two time steps is dt / this

struct Departure {
    double largest = 0;         // the largest |balance - balance at start|
    double largest_energy = 0;  // the largest energy seen
};

double Balance(const ElementStore& store) {
    const EnergyLedger& ledger = *store.ledger();
    return MeasureEnergy(store, ListContacts(store)).Total() + ledger.TakenOut() - ledger.PutIn();
}

// The starting scene stepped for kShortRunTime with steps of dt.
Departure StartingScene(double dt) {
    ElementStore store(kWindowBlocks);
    Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    store.StartLedger();
    const double start = Balance(store);
    Departure d{0, start};
    double param[10] = {};
    const int steps = static_cast<int>(std::lround(kShortRunTime / dt));
    for (int n = 0; n < steps; ++n) {
        CalcStep(store, dt, param);
        d.largest = std::max(d.largest, std::fabs(Balance(store) - start));
        d.largest_energy =
            std::max(d.largest_energy, MeasureEnergy(store, ListContacts(store)).Total());
    }
    return d;
}

}  // namespace

void RunLedger(Report& report) {
    Sandbox sandbox;
    for (int f = 0; f < kFrames; ++f) sandbox.Frame();
    const auto& samples = sandbox.series().samples();
    Series departure{"ledger/departure", {}, {}};
    double largest = 0, largest_energy = 0;
    const double start = samples.front().Balance();
    for (const SeriesSample& s : samples) {
        largest = std::max(largest, std::fabs(s.Balance() - start));
        largest_energy = std::max(largest_energy, s.energy.Total());
        departure.x.push_back(s.time);
        departure.y.push_back(s.Balance() - start);
    }
    const EnergyLedger& ledger = samples.back().ledger;
    report.Add(std::move(departure));
    report.Note("ledger/taken_out", ledger.TakenOut());
    report.Note("ledger/put_in", ledger.PutIn());
    report.Note("ledger/springs_started", ledger.springs_started);
    report.Note("ledger/bond_moments", ledger.bond_moments);
    report.Note("ledger/largest_energy", largest_energy);
    report.Note("ledger/departure_share", largest / largest_energy);
    report.Add(Row{"ledger", "largest departure of the balance over 60 s / largest energy", "-",
                   0.025, largest / largest_energy, Check::kAtMost, 0, 0,
                   "the ledger closes but for the time step's error; 1 % is the aim"});

    const Departure coarse = StartingScene(kTimeStep);
    const Departure fine = StartingScene(kTimeStep / kFinerStepDivisor);
    report.Note("ledger/coarse", coarse.largest / coarse.largest_energy);
    report.Note("ledger/fine", fine.largest / fine.largest_energy);
    report.Add(Row{"ledger", "departure with dt / 16 over departure with dt, starting scene, 10 s",
                   "-", 0.25, fine.largest / coarse.largest, Check::kAtMost, 0, 0,
                   "a first-order method's error shrinks with the step: 1/16"});
}

}  // namespace Kornbel::Validation
