// The heap experiment, as kornbel-run --scene heap runs it: discs poured
// one by one onto a wide floor. Its sides settle at an angle that depends on
// how discs roll and stick, not on the heap's size.
#include <vector>

#include "cases.h"
#include "experiment_run.h"

namespace Kornbel::Validation {

void RunHeap(Report& report) {
    constexpr int kSettleFrames = 1000;  // 50 s after the last disc
    constexpr int kMostFrames = 20000;
    Series angles{"heap/angle", {}, {}};
    double sum = 0;
    for (const int discs : {300, Heap::kDiscs}) {
        Heap heap(discs, kSpecifiedPhysics);
        FillAndSettle(heap, discs, kSettleFrames, kMostFrames);
        const std::vector<Figure> figures = heap.Figures();
        angles.x.push_back(discs);
        angles.y.push_back(figures[4].value);
        sum += figures[4].value;
        report.Note("heap/height_" + std::to_string(discs), figures[1].value);
    }
    const double mean = sum / static_cast<double>(angles.y.size());
    report.Add(std::move(angles));
    report.Add(Row{"heap", "angle of the sides, mean of two heaps", "degrees", 10, mean,
                   Check::kAtLeast, 0, 0,
                   "sides that hold: round discs with no resistance to rolling pile low"});
    report.Add(Row{"heap", "angle of the sides, mean of two heaps", "degrees", 30, mean,
                   Check::kAtMost, 0, 0,
                   "a disc in the pocket of two touching ones rolls out past 30 degrees"});
}

}  // namespace Kornbel::Validation
