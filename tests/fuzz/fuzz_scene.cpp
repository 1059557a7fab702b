// Fuzz target: decodes a sound scene, then runs time steps on it, some after
// a drop or a RESET, and aborts when a step leaves the core's invariants
// broken. ASan sees any access outside the element array, which holds
// exactly store.size() records.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "byte_reader.h"
#include "invariants.h"
#include "kornbel.h"
#include "scene_decoder.h"

namespace {

constexpr double kDt = 0.005;
constexpr int kMaxSteps = 48;

[[noreturn]] void Abort(const char* when, int step, const std::string& fault) {
    std::fprintf(stderr, "kornbel fuzz: %s %d: %s\n", when, step, fault.c_str());
    std::abort();
}

// Between steps, as the window does: a drop (of any type, 6 included) or,
// rarely, a RESET with fresh history.
void BetweenSteps(Kornbel::fuzz::ByteReader& bytes, Kornbel::ElementStore& store) {
    const std::uint8_t action = bytes.Byte();
    if (action == 0xFF) {
        store.ClearHistory();
        Kornbel::Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    } else if (action % 8 == 7) {
        Kornbel::AddParticle(store.elements(), action / 8 % 7, store.pe_n(), store.wa_n());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Kornbel::fuzz::ByteReader bytes(std::span(data, size));
    const auto store = Kornbel::fuzz::DecodeScene(bytes);
    if (const std::string fault = Kornbel::testing::CheckInvariants(*store); !fault.empty()) {
        Abort("decoded scene unsound before step", 1, fault);
    }

    const int steps = kMaxSteps - bytes.Below(kMaxSteps);
    double param[10] = {};
    for (int step = 1; step <= steps; ++step) {
        BetweenSteps(bytes, *store);
        Kornbel::CalcStep(store->pe_n(), store->wa_n(), store->glue_n(), store->bomb_n(),
                          store->elements(), kDt, param);
        if (const std::string fault = Kornbel::testing::CheckInvariants(*store); !fault.empty()) {
            Abort("invariant broken after step", step, fault);
        }
    }
    return 0;
}
