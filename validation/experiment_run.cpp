#include "experiment_run.h"

namespace Kornbel::Validation {

void FillAndSettle(Experiment& experiment, int discs, int settle, int most) {
    int settled = 0;
    while (settled < settle && experiment.frames() < most) {
        experiment.Frame();
        // The first figure is the discs in the scene.
        if (experiment.Figures()[0].value == discs) ++settled;
    }
}

}  // namespace Kornbel::Validation
