#include "page_sandbox.h"

namespace Kornbel {
namespace {

struct PageSimulation {
    Sandbox sandbox;
    PageSimulation() {
        sandbox.camera().SetPictureSize(kPageSide, kPageSide);
        sandbox.camera().Home();
        sandbox.SetPace(Pace::kThreeTimes);
        // The page marks the kinds by shape as well as colour from the start.
        sandbox.Act(Action::kToggleKinds);
    }
};

}  // namespace

Sandbox& PageSandbox() {
    static PageSimulation page;
    return page.sandbox;
}

}  // namespace Kornbel
