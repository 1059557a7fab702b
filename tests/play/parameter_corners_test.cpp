// Every corner of the parameter box is stable: runs with each parameter at
// one end of its range, with drops and hand blasts, stay finite, inside the
// box and within the states a snapshot may hold. And without bursts the box
// never fills past the point where drops land on one another.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "invariants.h"
#include "play/sandbox.h"
#include "play/state/parameter_text.h"
#include "play/time/frame_schedule.h"
#include "play/time/parameters.h"

namespace Kornbel::testing {
namespace {

// The corner whose row k sits at its maximum when bit k is set.
Parameters Corner(std::uint32_t bits) {
    Parameters p;
    for (std::size_t k = 0; k < ParameterTable().size(); ++k) {
        const ParameterRow& row = ParameterTable()[k];
        row.set(p, (bits >> k) & 1 ? row.max : row.min);
    }
    return p;
}

std::string Describe(const Parameters& p) {
    std::string out;
    for (const ParameterRow& row : ParameterTable()) {
        out += std::string(row.key) + "=" + ValueText(row, row.get(p)) + " ";
    }
    return out;
}

// Runs `frames` frames of `p` with a hand blast every 20 frames somewhere
// along the lower half of the box; the first fault, or empty.
std::string RunCorner(const Parameters& p, int frames) {
    Sandbox s;
    if (std::string fault = s.SetParameters(p); !fault.empty()) return "refused: " + fault;
    for (int f = 1; f <= frames; ++f) {
        if (f % 20 == 0) s.BlastAt({-15.0 + (f / 20 % 7) * 5, -40.0 + (f / 20 % 5) * 8});
        s.Frame();
        if (std::string fault = CheckInvariants(s.store()); !fault.empty()) {
            return "frame " + std::to_string(f) + ": " + fault;
        }
        if (!AllParticlesInBox(s.store())) return "frame " + std::to_string(f) + ": left the box";
        if (f % 100 == 0) {
            if (std::string fault = CheckSnapshot(s.Capture(), kWindowBlocks); !fault.empty()) {
                return "frame " + std::to_string(f) + ": unsound state: " + fault;
            }
        }
    }
    return {};
}

TEST(ParameterCorners, EverySampledCornerRunsStable) {
    const auto rows = static_cast<std::uint32_t>(ParameterTable().size());
    std::vector<std::uint32_t> corners{0, (1u << rows) - 1};
    std::mt19937 bits(2026);
    while (corners.size() < 32) corners.push_back(bits() & ((1u << rows) - 1));
    for (const std::uint32_t corner : corners) {
        const Parameters p = Corner(corner);
        SCOPED_TRACE(Describe(p));
        EXPECT_EQ(RunCorner(p, 600), "");
    }
}

TEST(ParameterCorners, WithoutBurstsTheBoxStopsFillingAndStaysSound) {
    for (const bool glue : {false, true}) {
        for (const std::uint32_t corner : {0u, ~0u}) {
            Parameters p = Corner(corner);
            p.drop_interval = static_cast<int>(FindParameter("drop_interval")->min);
            p.physics.glue = glue;
            p.physics.bursts = false;
            SCOPED_TRACE(Describe(p));
            Sandbox s;
            ASSERT_EQ(s.SetParameters(p), "");
            const int frames = (kMostDiscsWithoutBursts + 20) * p.drop_interval;
            for (int f = 0; f < frames; ++f) s.Frame();
            EXPECT_EQ(CountInUse(s.store().elements(), ParticleBlock(s.store().blocks())),
                      kMostDiscsWithoutBursts);
            EXPECT_EQ(CheckSnapshot(s.Capture(), kWindowBlocks), "");
            EXPECT_EQ(CheckInvariants(s.store()), "");
        }
    }
}

}  // namespace
}  // namespace Kornbel::testing
