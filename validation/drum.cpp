// The rotating drum, as kornbel-run --scene drum runs it, at three speeds:
// rolling, cataracting and centrifuging, told apart by what its discs do.
#include <vector>

#include "cases.h"
#include "play/scenes/scenes.h"

namespace Kornbel::Validation {

namespace {

constexpr int kFrames = 2000;  // 100 s

// The drum's figures after kFrames frames at Froude number `froude`.
std::vector<Figure> DrumAfterRun(double froude) {
    Drum drum(Drum::kDiscs, Drum::kPhysics, froude);
    for (int f = 0; f < kFrames; ++f) drum.Frame();
    return drum.Figures();
}

}  // namespace

void RunDrum(Report& report) {
    // Figures: discs, froude, turns, surface angle, airborne share, turning share.
    const std::vector<Figure> rolling = DrumAfterRun(0.003);
    const std::vector<Figure> cataracting = DrumAfterRun(1);
    const std::vector<Figure> centrifuging = DrumAfterRun(3);
    report.Note("drum/rolling_angle", rolling[3].value);
    report.Note("drum/cataracting_airborne", cataracting[4].value);
    report.Note("drum/centrifuging_turning", centrifuging[5].value);
    report.Add(Row{"drum", "Fr 0.003: share of discs in the air", "-", 0.01, rolling[4].value,
                   Check::kAtMost, 0, 0, "rolling (Fr below about 0.01): no disc leaves the bed"});
    report.Add(Row{"drum", "Fr 0.003: angle of the surface", "degrees", 15, rolling[3].value,
                   Check::kAtLeast, 0, 0, "rolling: a flat surface near the angle of repose"});
    report.Add(Row{"drum", "Fr 0.003: angle of the surface", "degrees", 35, rolling[3].value,
                   Check::kAtMost, 0, 0, "rolling: a flat surface near the angle of repose"});
    report.Add(Row{"drum", "Fr 1: share of discs in the air", "-", 0.1, cataracting[4].value,
                   Check::kAtLeast, 0, 0, "cataracting (Fr about 0.1 to 1): discs thrown off"});
    report.Add(Row{"drum", "Fr 3: share of discs turning with the drum", "-", 0.6,
                   centrifuging[5].value, Check::kAtLeast, 0, 0,
                   "centrifuging (Fr above 1): the bed turns as a ring with the drum"});
}

}  // namespace Kornbel::Validation
