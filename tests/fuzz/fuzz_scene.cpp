// Fuzz target: decodes a sound scene, then runs time steps on it with edits
// in between: a drop, a RESET, or a change a caller might make by hand, to a
// disc or a wall. It
// aborts when a step leaves the core's invariants broken or when the core
// parts from the plain reference pass run on a twin of the scene, whether
// stepped through the array routine or through the store's routine with its
// Verlet list. ASan sees any access outside the element array, which holds
// exactly store.size() records.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "core/element_store.h"
#include "core/kornbel.h"
#include "invariants.h"
#include "play/state/state_hash.h"
#include "play/time/frame_schedule.h"
#include "reference_core.h"
#include "scene_decoder.h"

namespace {

using Kornbel::Element;
using Kornbel::ElementStore;
using Kornbel::fuzz::ByteReader;

constexpr double kDt = Kornbel::kTimeStep;
constexpr int kMaxSteps = 48;

[[noreturn]] void Abort(const char* what, int step, const std::string& fault) {
    std::fprintf(stderr, "kornbel fuzz: %s, step %d: %s\n", what, step, fault.c_str());
    std::abort();
}

// One entry of a particle's history written by hand.
struct HistoryEntry {
    int i, j;
    bool tangential;
    double value;
};

// One change between two steps, read once from the input and made to every
// copy of the scene alike.
struct Edit {
    enum Kind { kNone, kReset, kDrop, kNudge, kTeleport, kGrab, kBurst, kHistory, kReshape, kWall };
    Kind kind = kNone;
    int slot = 0, other = 0, type = 0;
    double x = 0, y = 0, vx = 0, vy = 0, r = 0, turn = 0;
    bool zero_history = false, fix = false, toggle = false;
    std::vector<HistoryEntry> history;
};

// Entries at any pair (i, j > i), walls and free slots included.
std::vector<HistoryEntry> ReadHistory(ByteReader& bytes, const ElementStore& store) {
    const int slots = store.pe_n() + store.wa_n();
    std::vector<HistoryEntry> entries(static_cast<std::size_t>(bytes.Below(8)));
    for (HistoryEntry& entry : entries) {
        entry.i = bytes.Below(store.pe_n());
        entry.j = std::min(slots - 1, entry.i + 1 + bytes.Below(256));
        entry.tangential = bytes.Below(2) == 0;
        entry.value = bytes.Below(4) == 0 ? -0.0 : bytes.Between(-50, 50);
    }
    return entries;
}

Edit ReadEdit(ByteReader& bytes, const ElementStore& store) {
    Edit edit;
    const std::uint8_t action = bytes.Byte();
    if (action == 0xFF) {
        edit.kind = Edit::kReset;
        return edit;
    }
    edit.slot = bytes.Below(store.pe_n());
    switch (action % 8) {
        case 1:  // a move of up to a whole Verlet skin, within or beyond half of it
            edit.kind = Edit::kNudge;
            edit.x = bytes.Between(-Kornbel::VerletList::kSkin, Kornbel::VerletList::kSkin);
            edit.y = bytes.Between(-Kornbel::VerletList::kSkin, Kornbel::VerletList::kSkin);
            break;
        case 2:  // anywhere in the box, or onto or beside another centre
            edit.kind = Edit::kTeleport;
            edit.other = bytes.Below(4) == 0 ? bytes.Below(store.pe_n()) : -1;
            edit.x = bytes.Between(-23, 23);
            edit.y = bytes.Between(-48, 48);
            break;
        case 3:  // a mouse grab sets velocities
            edit.kind = Edit::kGrab;
            edit.vx = bytes.Between(-50, 50);
            edit.vy = bytes.Between(-50, 50);
            break;
        case 4:
            edit.kind = Edit::kBurst;
            break;
        case 5:
            edit.kind = Edit::kHistory;
            edit.zero_history = bytes.Below(2) == 0;
            edit.history = ReadHistory(bytes, store);
            break;
        case 6:
            edit.kind = Edit::kReshape;
            edit.r = bytes.Between(1, 4);
            edit.fix = bytes.Below(2) == 0;
            break;
        case 7:
            edit.kind = Edit::kDrop;
            edit.type = action / 8 % 7;
            break;
        default:
            // Every other remaining action moves, turns or thickens a wall,
            // or removes or restores it.
            if (action / 8 % 2 == 0) break;
            edit.kind = Edit::kWall;
            edit.other = bytes.Below(store.wa_n());
            edit.toggle = bytes.Below(4) == 0;
            edit.x = bytes.Between(-3, 3);
            edit.y = bytes.Between(-3, 3);
            edit.turn = bytes.Between(-0.2, 0.2);
            edit.r = bytes.Between(0, 2);
            break;
    }
    return edit;
}

void ApplyEdit(const Edit& edit, ElementStore& store) {
    Element* e = store.elements();
    Element& p = e[edit.slot];
    switch (edit.kind) {
        case Edit::kNone:
            break;
        case Edit::kReset:
            store.ClearHistory();
            Kornbel::Config(store.pe_n(), store.wa_n(), store.glue_n(), e);
            break;
        case Edit::kDrop:
            Kornbel::AddParticle(e, edit.type, store.pe_n(), store.wa_n());
            break;
        case Edit::kNudge:
            p.x += edit.x;
            p.y += edit.y;
            break;
        case Edit::kTeleport:
            p.x = edit.other >= 0 ? e[edit.other].x + edit.x / 8 : edit.x;
            p.y = edit.other >= 0 ? e[edit.other].y : edit.y;
            break;
        case Edit::kGrab:
            p.vx = edit.vx;
            p.vy = edit.vy;
            break;
        case Edit::kBurst:
            if (p.exists) Kornbel::BurstCluster(e, edit.slot, store.bomb_start(), store.size());
            break;
        case Edit::kHistory:
            if (edit.zero_history) store.ClearHistory();
            for (const HistoryEntry& entry : edit.history) {
                Element& owner = e[entry.i];
                (entry.tangential ? owner.spring_t : owner.spring_n)[entry.j] = entry.value;
            }
            store.NoteHistoryWritten();
            break;
        case Edit::kReshape:
            p.r = edit.r;
            p.movable = !edit.fix;
            break;
        case Edit::kWall: {
            Element& wall = e[store.wall_start() + edit.other];
            if (edit.toggle) {
                wall.exists = !wall.exists;
            } else {
                wall.x += edit.x;
                wall.y += edit.y;
                wall.theta += edit.turn;
                wall.r = edit.r;
            }
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The decoder is deterministic: the same bytes give the same scene thrice.
    ByteReader bytes(std::span(data, size));
    const auto by_array = Kornbel::fuzz::DecodeScene(bytes);
    ByteReader twin_bytes(std::span(data, size));
    const auto by_store = Kornbel::fuzz::DecodeScene(twin_bytes);
    ByteReader plain_bytes(std::span(data, size));
    const auto plain = Kornbel::fuzz::DecodeScene(plain_bytes);
    if (const std::string fault = Kornbel::testing::CheckInvariants(*by_array); !fault.empty()) {
        Abort("decoded scene unsound", 0, fault);
    }

    const int steps = kMaxSteps - bytes.Below(kMaxSteps);
    double array_param[10] = {};
    double store_param[10] = {};
    double plain_param[10] = {};
    for (int step = 1; step <= steps; ++step) {
        const Edit edit = ReadEdit(bytes, *by_array);
        for (ElementStore* s : {by_array.get(), by_store.get(), plain.get()}) ApplyEdit(edit, *s);

        Kornbel::CalcStep(by_array->pe_n(), by_array->wa_n(), by_array->glue_n(),
                          by_array->bomb_n(), by_array->elements(), kDt, array_param);
        Kornbel::CalcStep(*by_store, kDt, store_param);
        Kornbel::testing::ReferenceCalcStep(plain->pe_n(), plain->wa_n(), plain->glue_n(),
                                            plain->bomb_n(), plain->elements(), kDt, plain_param);
        if (const std::string fault = Kornbel::testing::CheckInvariants(*by_array);
            !fault.empty()) {
            Abort("invariant broken", step, fault);
        }
        const auto expected = Kornbel::HashStore(*plain);
        if (Kornbel::HashStore(*by_array) != expected) {
            Abort("array routine and reference pass differ", step, "state hashes differ");
        }
        if (Kornbel::HashStore(*by_store) != expected) {
            Abort("store routine and reference pass differ", step, "state hashes differ");
        }
    }
    return 0;
}
