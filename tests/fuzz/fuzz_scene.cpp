// Fuzz target: decodes a sound scene, then runs time steps on it, some after
// a drop or a RESET, and aborts when a step leaves the core's invariants
// broken or when the core's pass parts from the plain reference pass run on
// a twin of the scene. ASan sees any access outside the element array, which
// holds exactly store.size() records.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>

#include "byte_reader.h"
#include "frame_schedule.h"
#include "invariants.h"
#include "kornbel.h"
#include "reference_core.h"
#include "scene_decoder.h"
#include "state_hash.h"

namespace {

constexpr double kDt = Kornbel::FrameSchedule::dt;
constexpr int kMaxSteps = 48;

[[noreturn]] void Abort(const char* what, int step, const std::string& fault) {
    std::fprintf(stderr, "kornbel fuzz: %s, step %d: %s\n", what, step, fault.c_str());
    std::abort();
}

// Between steps, as the window does: a drop (of any type, 6 included) or,
// rarely, a RESET with fresh history.
void BetweenSteps(std::uint8_t action, Kornbel::ElementStore& store) {
    if (action == 0xFF) {
        store.ClearHistory();
        Kornbel::Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    } else if (action % 8 == 7) {
        Kornbel::AddParticle(store.elements(), action / 8 % 7, store.pe_n(), store.wa_n());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kornbel::ElementStore;
    // The decoder is deterministic: the same bytes give the same scene twice.
    Kornbel::fuzz::ByteReader bytes(std::span(data, size));
    Kornbel::fuzz::ByteReader twin_bytes(std::span(data, size));
    const auto store = Kornbel::fuzz::DecodeScene(bytes);
    const auto twin = Kornbel::fuzz::DecodeScene(twin_bytes);
    if (const std::string fault = Kornbel::testing::CheckInvariants(*store); !fault.empty()) {
        Abort("decoded scene unsound", 0, fault);
    }

    const int steps = kMaxSteps - bytes.Below(kMaxSteps);
    double param[10] = {};
    double twin_param[10] = {};
    for (int step = 1; step <= steps; ++step) {
        const std::uint8_t action = bytes.Byte();
        for (ElementStore* s : {store.get(), twin.get()}) BetweenSteps(action, *s);
        Kornbel::CalcStep(store->pe_n(), store->wa_n(), store->glue_n(), store->bomb_n(),
                          store->elements(), kDt, param);
        Kornbel::testing::ReferenceCalcStep(twin->pe_n(), twin->wa_n(), twin->glue_n(),
                                            twin->bomb_n(), twin->elements(), kDt, twin_param);
        if (const std::string fault = Kornbel::testing::CheckInvariants(*store); !fault.empty()) {
            Abort("invariant broken", step, fault);
        }
        if (Kornbel::testing::HashStore(*store) != Kornbel::testing::HashStore(*twin)) {
            Abort("core and reference pass differ", step, "state hashes differ");
        }
    }
    return 0;
}
