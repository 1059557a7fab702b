#include "page_sandbox.h"

namespace Kornbel {
namespace {

struct PageSimulation {
    Sandbox sandbox;
    PageSimulation() {
        sandbox.SetPictureSize(kPageSide, kPageSide);
        sandbox.RestoreHomeZoom();
        sandbox.SetPace(Pace::kThreeTimes);
    }
};

}  // namespace

Sandbox& PageSandbox() {
    static PageSimulation page;
    return page.sandbox;
}

}  // namespace Kornbel
