#include <fstream>
#include <string>

#include "window_fixture.h"

namespace Kornbel {
namespace {

using namespace Kornbel::testing;

// Resident memory of this process in kB.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(1024, '\n');
    }
    return -1;
}

// Reset reuses the storage it has: many resets do not grow the process.
// One reallocated history would be 650 kB, so a leak would show at once.
// The warm-up fills the sanitizer's quarantine of freed blocks (see
// viewer_test_main.cpp), so that only lasting growth is measured.
TEST_F(WindowTest, ManyResetsKeepMemoryFlat) {
    Ticks(1);
    Click("ResetButton", 5000);
    const long before = ResidentKilobytes();
    ASSERT_GT(before, 0);
    Click("ResetButton", 10000);
    EXPECT_LT(ResidentKilobytes() - before, 1024);
}

}  // namespace
}  // namespace Kornbel
