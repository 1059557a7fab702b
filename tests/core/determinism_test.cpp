// Pins the bits of a fixed run: any change to an evaluation order, constant or
// comparison in the core shows up here as a different hash.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "frame_schedule.h"
#include "state_hash.h"

namespace Kornbel::testing {
namespace {

#ifdef __EMSCRIPTEN__
// The WebAssembly build carries its own maths library (musl's sine, cosine
// and arc tangent), so its run has one hash on every browser and machine.
constexpr std::uint64_t kWebAssemblyGoldenHash = 0x29e4deb3f4f070deULL;
#else
// The core calls the standard library's sine and cosine, and glibc picks
// their variant for the processor at start-up: its FMA and non-FMA variants
// differ in the last bit on a small share of arguments, so a long run ends
// in a different state under each. sin(0.259) is one of those arguments.
struct MathVariant {
    const char* name;
    std::uint64_t probe_bits;   // bits of sin(0.259)
    std::uint64_t golden_hash;  // of HashOfFixedRun
};

constexpr MathVariant kKnownVariants[] = {
    {"glibc sin/cos with FMA", 0x3fd0642c1d85096eULL, 0x9ae58a5aa4b4e540ULL},
    {"glibc sin/cos without FMA", 0x3fd0642c1d85096fULL, 0xccae0d1ab487bb14ULL},
};

std::uint64_t ProbeBits() {
    // volatile keeps the compiler from folding the call at build time.
    volatile double argument = 0.259;
    return std::bit_cast<std::uint64_t>(std::sin(argument));
}

const MathVariant* RunningVariant() {
    const std::uint64_t bits = ProbeBits();
    for (const MathVariant& v : kKnownVariants) {
        if (v.probe_bits == bits) return &v;
    }
    return nullptr;
}
#endif

// The window's schedule for 3000 frames with two resets; cluster ids are left
// out of the hash since the spawn counter is shared by the whole process.
std::uint64_t HashOfFixedRun() {
    ElementStore store(kWindowBlocks);
    FrameSchedule schedule(store);
    schedule.Reset();
    StateHash h;
    for (int f = 1; f <= 3000; ++f) {
        schedule.Frame();
        if (f % 100 == 0) h.Add(HashStore(store));
        if (f % 1200 == 0) schedule.Reset();
    }
    h.Add(schedule.param()[1]);
    return h.value();
}

TEST(Determinism, FixedRunMatchesGoldenHash) {
    const std::uint64_t first = HashOfFixedRun();
    EXPECT_EQ(first, HashOfFixedRun());
#ifdef __EMSCRIPTEN__
    EXPECT_EQ(first, kWebAssemblyGoldenHash)
        << std::hex << "under WebAssembly the fixed run hashes to 0x" << first;
#else
    const MathVariant* variant = RunningVariant();
    if (variant == nullptr) {
        FAIL() << std::hex << "sin and cos of no known variant: sin(0.259) has bits 0x"
               << ProbeBits() << " and the fixed run hashes to 0x" << first
               << "; once the run is checked, add both to kKnownVariants";
    }
    EXPECT_EQ(first, variant->golden_hash)
        << std::hex << "under " << variant->name << " the fixed run hashes to 0x" << first;
#endif
}

}  // namespace
}  // namespace Kornbel::testing
