// Energy: a loose block of discs released at rest falls into a pile; the
// dashpots drain its kinetic energy.
#include <algorithm>
#include <cmath>

#include "cases.h"
#include "scene.h"

namespace Kornbel::Validation {

namespace {

constexpr int kColumns = 6, kRows = 8;
constexpr double kSpacing = 6.5;  // length; discs start 0.5 apart
constexpr double kRunTime = 40;   // s

}  // namespace

void RunSettling(Report& report) {
    Scene scene;
    scene.PlaceBox();
    int slot = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const double x = -16.25 + kSpacing * col + (row % 2) * kSpacing / 2;
            scene.PlaceDisc(slot++, x, -20 + kSpacing * row);
        }
    }
    Series energy{"settling/energy", {}, {}};
    double peak = 0, last = 0;
    const int steps = static_cast<int>(kRunTime / kTimeStep);
    for (int n = 1; n <= steps; ++n) {
        scene.Step();
        last = scene.KineticEnergy();
        peak = std::max(peak, last);
        if (n % 4 == 0) {
            energy.x.push_back(n * kTimeStep);
            energy.y.push_back(last);
        }
    }
    report.Add(std::move(energy));
    report.Note("settling/peak", peak);
    // The floor contact is the least damped: its energy decays as
    // exp(-2 zeta omega0 t) = exp(-cn t / m).
    report.Note("settling/floor_rate", kWallContact.cn / scene[0].m);
    report.Add(Row{"energy", "kinetic energy after 40 s / its peak", "-", 1e-5, last / peak,
                   Check::kAtMost, 0, 0, "dashpots drain the pile: at least five decades"});
}

}  // namespace Kornbel::Validation
