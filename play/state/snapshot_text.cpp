/*
 * Turns a Snapshot into the JSON text of a .kornbel file and back. WriteSnapshot builds the text
 * by hand, taking record keys from kFields and block names and sizes from kBlocks, so the reader
 * and the writer agree on both. ReadSnapshot caps the text's size, parses it with a budget of
 * values from MostValues, and hands the root to a Reader, which fills a fresh Snapshot section by
 * section and stops at the first failure. A Reader keeps only its first error message. Records of
 * all four blocks share one flat vector in kBlocks order, and CheckSnapshot judges the finished
 * snapshot as a whole.
 */
#include "play/state/snapshot_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/blocks.h"
#include "play/picture/picture.h"
#include "play/state/exact_number.h"
#include "play/state/json_reader.h"
#include "play/state/parameter_text.h"

namespace Kornbel {

namespace {

// The snapshot version that first carries `row`: version 2 brought the
// parameters, version 3 the radius of new drops.
int FirstVersionWith(const ParameterRow& row) { return row.key == "drop_radius" ? 3 : 2; }

// The fields of a record in the record's order, each by name.
struct Field {
    // Each entry sets exactly one of flag, real, whole or neighbors; the writer and the reader
    // test them in that order and act on the first that is set.
    const char* name;
    bool Element::*flag = nullptr;
    double Element::*real = nullptr;
    int Element::*whole = nullptr;
    bool neighbors = false;
};

// The order here is the order in which keys are written; the reader matches keys by name, so a
// record's keys may come in any order.
constexpr std::array kFields{
    Field{"exists", &Element::exists},
    Field{"movable", &Element::movable},
    Field{"r", nullptr, &Element::r},
    Field{"m", nullptr, &Element::m},
    Field{"inertia", nullptr, &Element::inertia},
    Field{"x", nullptr, &Element::x},
    Field{"y", nullptr, &Element::y},
    Field{"theta", nullptr, &Element::theta},
    Field{"vx", nullptr, &Element::vx},
    Field{"vy", nullptr, &Element::vy},
    Field{"omega", nullptr, &Element::omega},
    Field{"ax", nullptr, &Element::ax},
    Field{"ay", nullptr, &Element::ay},
    Field{"alpha", nullptr, &Element::alpha},
    Field{"dx", nullptr, &Element::dx},
    Field{"dy", nullptr, &Element::dy},
    Field{"dtheta", nullptr, &Element::dtheta},
    Field{"fx", nullptr, &Element::fx},
    Field{"fy", nullptr, &Element::fy},
    Field{"torque", nullptr, &Element::torque},
    Field{"type", nullptr, nullptr, &Element::type},
    Field{"cluster_size", nullptr, nullptr, &Element::cluster_size},
    Field{"cluster_id", nullptr, nullptr, &Element::cluster_id},
    Field{"neighbors", nullptr, nullptr, nullptr, true},
    Field{"glue_a", nullptr, nullptr, &Element::glue_a},
    Field{"glue_b", nullptr, nullptr, &Element::glue_b},
    Field{"glue_angle_a", nullptr, &Element::glue_angle_a},
    Field{"glue_angle_b", nullptr, &Element::glue_angle_b},
    Field{"glue_nx", nullptr, &Element::glue_nx},
    Field{"glue_ny", nullptr, &Element::glue_ny},
    Field{"life", nullptr, nullptr, &Element::life},
};

// The four blocks in order: their names in the file and their sizes.
struct Block {
    // The key under "blocks" and also the key of the block's array of records.
    const char* name;
    // Points into BlockSizes, so one loop can read or write every block's size.
    int BlockSizes::*size;
};
// The order of this array fixes the layout of Snapshot::records: every particle first, then walls,
// glue and bombs. The writer and the reader both walk it in this order.
constexpr std::array kBlocks{Block{"particles", &BlockSizes::pe_n},
                             Block{"walls", &BlockSizes::wa_n}, Block{"glue", &BlockSizes::glue_n},
                             Block{"bombs", &BlockSizes::bomb_n}};

// The paces' short names, as a message lists them: "1x", "3x", ...
std::string PaceKeys() {
    // Builds a list such as "1x", "3x" for the error raised when an unknown pace is read.
    std::string keys;
    for (const PaceNames& names : kPaceNames) {
        if (!keys.empty()) keys += ", ";
        // Each key is quoted and set off from the one before it by ", ".
        keys += '"' + std::string(names.key) + '"';
    }
    return keys;
}

// Spells a bool as the JSON literal for it.
const char* Bool(bool b) { return b ? "true" : "false"; }

// Writes only the fields that differ from a fresh record, so a record that is all defaults comes
// out as {}.
void WriteRecord(std::string& out, const Element& e) {
    out += '{';
    // Puts the comma before every key but the first, so no comma is left trailing.
    bool first = true;
    auto key = [&](const char* name) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
    };
    for (const Field& f : kFields) {
        // A flag is written only when it is true; a missing flag reads back as false.
        if (f.flag != nullptr && e.*f.flag) {
            key(f.name);
            out += "true";
        } else if (f.real != nullptr && std::bit_cast<std::uint64_t>(e.*f.real) != 0) {
            key(f.name);
            out += ExactDecimal(e.*f.real);
        } else if (f.whole != nullptr && e.*f.whole != 0) {
            key(f.name);
            out += std::to_string(e.*f.whole);
        } else if (f.neighbors && !e.neighbors.empty()) {
            key(f.name);
            out += '[';
            for (std::size_t k = 0; k < e.neighbors.size(); ++k) {
                if (k > 0) out += ',';
                out += std::to_string(e.neighbors[k]);
            }
            out += ']';
        }
    }
    out += '}';
}

// The most JSON values a sound snapshot for `blocks` holds, with twice the
// room: every field of every record with its key, bonds to a bursting
// cluster's other discs, an entry for every pair of history rows, and the
// rest. A larger document is refused before it is all read.
std::size_t MostValues(const BlockSizes& blocks) {
    // For each record, 1 value counts the object itself, 2 per field count a key and its value,
    // and kBurstClusterSize counts the bond entries. kFields has 31 entries, so a record allows 63
    // + kBurstClusterSize values.
    const auto records = static_cast<std::size_t>(AllSlots(blocks).size());
    const auto rows = static_cast<std::size_t>(ParticlesAndWalls(blocks).size());
    const std::size_t per_record = 1 + 2 * kFields.size() + kBurstClusterSize;
    // A history entry costs 5 values: its array and four items. With 200 particles and 4 walls
    // that is 5 × 204 × 204 = 208080 values, before the total is doubled and 1024 values are added
    // for the top-level keys and settings.
    return 2 * (records * per_record + 5 * rows * rows + 2 * ParameterTable().size()) + 1024;
}

// Checks a parsed document against the snapshot layout for blocks of the given sizes and fills a
// Snapshot as it goes. Each helper returns false or nullopt on failure after recording the reason
// through Fail.
class Reader {
public:
    // Keeps a reference, so `blocks` must outlive the Reader.
    explicit Reader(const BlockSizes& blocks) : blocks_(blocks) {}

    std::optional<Snapshot> Document(const JsonValue& doc) {
        if (doc.kind != JsonValue::Kind::kObject) return Fail("not a Kornbel snapshot");
        const JsonValue* format = doc.Find("format");
        if (format == nullptr || format->kind != JsonValue::Kind::kString ||
            format->text != kSnapshotFormat) {
            return Fail("not a Kornbel snapshot (no \"format\": \"kornbel-snapshot\")");
        }
        // Reads the version as a whole number first, so a fraction or a huge value gets the usual
        // number message. The supported range is checked just below.
        const auto version = Whole(doc, "version", "version", 0, std::numeric_limits<int>::max());
        if (!version) return std::nullopt;
        if (*version < 1 || *version > kSnapshotVersion) {
            return Fail("snapshot version " + std::to_string(*version) +
                        " is not supported (this program reads versions 1 to " +
                        std::to_string(kSnapshotVersion) + ")");
        }
        const bool has_parameters = *version >= 2;
        for (const JsonMember member : doc.members()) {
            const std::string_view name = member.key;
            static constexpr std::array kKeys{
                "format",    "version", "blocks", "frames", "next_spawn_id", "settings",
                "particles", "walls",   "glue",   "bombs",  "history",       "hand_blasts"};
            // Any top-level key outside this list is refused. "parameters" is allowed only from
            // version 2 on, so a version 1 file that carries it fails here.
            if (std::find_if(kKeys.begin(), kKeys.end(),
                             [&](const char* k) { return name == k; }) == kKeys.end() &&
                !(has_parameters && name == "parameters")) {
                return Fail("unknown key \"" + Excerpt(name) + "\"");
            }
        }
        Snapshot s;
        // The order matters. Blocks must come first, because Records and History read s.blocks,
        // and || stops at the first step that fails, so later sections are not looked at.
        if (!Blocks(doc, s) || !Frames(doc, s) || !Settings(doc, s) ||
            (has_parameters && !ParameterList(doc, *version, s)) || !Records(doc, s) ||
            !History(doc, s) || !HandBlastList(doc, s)) {
            return std::nullopt;
        }
        // Read last, from the full int range, so a negative id is accepted.
        const auto next_id =
            Whole(doc, "next_spawn_id", "next_spawn_id", std::numeric_limits<int>::min(),
                  std::numeric_limits<int>::max());
        if (!next_id) return std::nullopt;
        s.next_spawn_id = static_cast<int>(*next_id);
        return s;
    }

    const std::string& error() const { return error_; }

private:
    // Keeps the first message only, so the reported error is the earliest failure. Returning
    // nullopt_t lets every optional-returning helper write `return Fail(...)`.
    std::nullopt_t Fail(const std::string& what) {
        if (error_.empty()) error_ = what;
        return std::nullopt;
    }

    // Tells a missing key apart from a key of the wrong JSON kind, and names `path` in both
    // messages.
    const JsonValue* Member(const JsonValue& object, const char* key, const std::string& path,
                            JsonValue::Kind kind) {
        const JsonValue* v = object.Find(key);
        if (v == nullptr) {
            Fail("\"" + path + "\" is missing");
            return nullptr;
        }
        if (v->kind != kind) {
            Fail("\"" + path + "\" must be " + JsonKindName(kind));
            return nullptr;
        }
        return v;
    }

    // Accepts only a JSON number that ParseWholeNumber turns into an int64 within [low, high].
    // Callers pass the range of the field they will store it in.
    std::optional<std::int64_t> WholeValue(const JsonValue& v, const std::string& path,
                                           std::int64_t low, std::int64_t high) {
        if (v.kind != JsonValue::Kind::kNumber) {
            return Fail("\"" + path + "\" must be a number");
        }
        // A text that ParseWholeNumber rejects, such as one outside int64, gets its own message,
        // apart from a value that parses but lies outside the range.
        const std::optional<std::int64_t> n = ParseWholeNumber(v.text);
        if (!n) {
            return Fail("\"" + path + "\" = " + Excerpt(v.text) +
                        " is not a whole number in range");
        }
        if (*n < low || *n > high) {
            return Fail("\"" + path + "\" = " + Excerpt(v.text) + " is outside " +
                        std::to_string(low) + " to " + std::to_string(high));
        }
        return n;
    }

    // Like Member followed by WholeValue, but a key of the wrong kind gets the "must be a number"
    // message from WholeValue.
    std::optional<std::int64_t> Whole(const JsonValue& object, const char* key,
                                      const std::string& path, std::int64_t low,
                                      std::int64_t high) {
        const JsonValue* v = object.Find(key);
        if (v == nullptr) return Fail("\"" + path + "\" is missing");
        return WholeValue(*v, path, low, high);
    }

    // A number that ParseDecimal cannot turn into a double is reported as out of range.
    std::optional<double> Real(const JsonValue& v, const std::string& path) {
        if (v.kind != JsonValue::Kind::kNumber) return Fail("\"" + path + "\" must be a number");
        const std::optional<double> d = ParseDecimal(v.text);
        if (!d) {
            return Fail("\"" + path + "\" = " + Excerpt(v.text) +
                        " is beyond the range of a double");
        }
        return d;
    }

    std::optional<bool> Flag(const JsonValue& object, const char* key, const std::string& path) {
        const JsonValue* v = Member(object, key, path, JsonValue::Kind::kBool);
        if (v == nullptr) return std::nullopt;
        return v->boolean;
    }

    // Reads all four sizes, each from 0 to INT_MAX, and then requires them to equal the sizes this
    // reader expects.
    bool Blocks(const JsonValue& doc, Snapshot& s) {
        const JsonValue* b = Member(doc, "blocks", "blocks", JsonValue::Kind::kObject);
        if (b == nullptr) return false;
        for (const Block& block : kBlocks) {
            const auto n = Whole(*b, block.name, std::string("blocks.") + block.name, 0,
                                 std::numeric_limits<int>::max());
            if (!n) return false;
            s.blocks.*block.size = static_cast<int>(*n);
        }
        if (s.blocks.pe_n != blocks_.pe_n || s.blocks.wa_n != blocks_.wa_n ||
            s.blocks.glue_n != blocks_.glue_n || s.blocks.bomb_n != blocks_.bomb_n) {
            // Lets CheckSnapshot describe the mismatch, comparing the sizes just read with the
            // expected ones.
            Fail(CheckSnapshot(s, blocks_));
            return false;
        }
        return true;
    }

    // Both counters are read before either is tested; if both are bad, the error for ticks is the
    // one kept.
    bool Frames(const JsonValue& doc, Snapshot& s) {
        const JsonValue* f = Member(doc, "frames", "frames", JsonValue::Kind::kObject);
        if (f == nullptr) return false;
        const auto max = std::numeric_limits<std::int64_t>::max();
        const auto ticks = Whole(*f, "ticks", "frames.ticks", 0, max);
        const auto steps = Whole(*f, "steps", "frames.steps", 0, max);
        if (!ticks || !steps) return false;
        s.ticks = *ticks;
        s.steps = *steps;
        return true;
    }

    // The pace must match one of kPaceNames; the three overlay flags and zoom_steps, limited to
    // ±kMaxZoomSteps, are all read before any of them is tested.
    bool Settings(const JsonValue& doc, Snapshot& s) {
        const JsonValue* v = Member(doc, "settings", "settings", JsonValue::Kind::kObject);
        if (v == nullptr) return false;
        const JsonValue* pace = Member(*v, "pace", "settings.pace", JsonValue::Kind::kString);
        if (pace == nullptr) return false;
        bool known = false;
        // The loop does not stop at a match, so if two keys were equal, the later entry would win.
        for (const PaceNames& names : kPaceNames) {
            if (pace->text == names.key) {
                s.settings.pace = names.pace;
                known = true;
            }
        }
        if (!known) {
            Fail("\"settings.pace\" = \"" + Excerpt(pace->text) + "\" is none of " + PaceKeys());
            return false;
        }
        const auto chains = Flag(*v, "force_chains", "settings.force_chains");
        const auto blasts = Flag(*v, "blasts", "settings.blasts");
        const auto info = Flag(*v, "info", "settings.info");
        const auto zoom =
            Whole(*v, "zoom_steps", "settings.zoom_steps", -kMaxZoomSteps, kMaxZoomSteps);
        if (!chains || !blasts || !info || !zoom) return false;
        s.settings.overlays.force_chains = *chains;
        s.settings.overlays.blasts = *blasts;
        s.settings.overlays.info = *info;
        s.settings.zoom_steps = static_cast<int>(*zoom);
        return true;
    }

    // Every parameter of the table that `version` carries, each allowed, and
    // no other; those it does not carry keep their specified values.
    bool ParameterList(const JsonValue& doc, int version, Snapshot& s) {
        const JsonValue* v = Member(doc, "parameters", "parameters", JsonValue::Kind::kObject);
        if (v == nullptr) return false;
        // First pass: refuses a key that is not in the table, or that is newer than the file's
        // version. For example, "drop_radius" in a version 2 file fails here.
        for (const JsonMember member : v->members()) {
            const ParameterRow* row = FindParameter(member.key);
            if (row == nullptr || version < FirstVersionWith(*row)) {
                Fail("\"parameters\" has an unknown parameter \"" + Excerpt(member.key) + "\"");
                return false;
            }
        }
        // Second pass: every row that the version carries must be present and pass ValueFault
        // before it is stored.
        for (const ParameterRow& row : ParameterTable()) {
            if (version < FirstVersionWith(row)) continue;
            const std::string key(row.key);
            const std::string path = "parameters." + key;
            std::optional<double> value;
            if (row.kind == ParameterKind::kSwitch) {
                // A switch is held as a double: true becomes 1 and false becomes 0. Flag reports a
                // missing or non-bool value itself.
                if (const auto on = Flag(*v, key.c_str(), path)) value = *on ? 1 : 0;
            } else if (const JsonValue* number = v->Find(key.c_str()); number == nullptr) {
                Fail("\"" + path + "\" is missing");
            } else if (row.kind == ParameterKind::kWhole) {
                if (const auto n = WholeValue(*number, path, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max())) {
                    value = static_cast<double>(*n);
                }
            } else {
                value = Real(*number, path);
            }
            if (!value) return false;
            if (const std::string fault = ValueFault(row, *value); !fault.empty()) {
                Fail("parameter " + fault);
                return false;
            }
            // Stores through the row's setter only after ValueFault accepts the value.
            row.set(s.parameters, *value);
        }
        return true;
    }

    // Appends each block's records to s.records in kBlocks order. Each array must hold exactly the
    // block's size, so the vector ends up with the sum of the four sizes.
    bool Records(const JsonValue& doc, Snapshot& s) {
        for (const Block& block : kBlocks) {
            const JsonValue* list = Member(doc, block.name, block.name, JsonValue::Kind::kArray);
            if (list == nullptr) return false;
            const int size = s.blocks.*block.size;
            if (list->items().size() != static_cast<std::size_t>(size)) {
                // Appended: GCC 12 warns falsely (-Wrestrict) about "\"" + std::string.
                std::string message = "\"";
                message += block.name;
                message += "\" holds " + std::to_string(list->items().size()) + " records, not " +
                           std::to_string(size);
                Fail(message);
                return false;
            }
            std::size_t k = 0;
            for (const JsonValue& record : list->items()) {
                // Names the record in messages, for example "walls[3]", counting from 0 within its
                // block.
                const std::string path = std::string(block.name) + "[" + std::to_string(k++) + "]";
                if (!Record(record, path, s.records.emplace_back())) return false;
            }
        }
        return true;
    }

    // Fields not listed keep the values of a freshly built Element. Each field is stored according
    // to the kind of member its Field entry names.
    bool Record(const JsonValue& v, const std::string& path, Element& e) {
        if (v.kind != JsonValue::Kind::kObject) {
            Fail("\"" + path + "\" must be an object");
            return false;
        }
        for (const auto [name, value] : v.members()) {
            const Field* field = nullptr;
            // A linear scan over the 31 entries. The loop does not stop at a match, so a duplicate
            // name would resolve to its last entry.
            for (const Field& f : kFields) {
                if (name == f.name) field = &f;
            }
            if (field == nullptr) {
                Fail("\"" + path + "\" has an unknown field \"" + Excerpt(name) + "\"");
                return false;
            }
            const std::string at = path + "." + std::string(name);
            if (field->flag != nullptr) {
                if (value.kind != JsonValue::Kind::kBool) {
                    Fail("\"" + at + "\" must be true or false");
                    return false;
                }
                e.*field->flag = value.boolean;
            } else if (field->real != nullptr) {
                const std::optional<double> d = Real(value, at);
                if (!d) return false;
                e.*field->real = *d;
            } else if (field->whole != nullptr) {
                const auto n = WholeValue(value, at, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max());
                if (!n) return false;
                e.*field->whole = static_cast<int>(*n);
            } else {
                // The only entry with no member pointer is "neighbors", and each of its items must
                // be a whole number in the int range.
                if (value.kind != JsonValue::Kind::kArray) {
                    Fail("\"" + at + "\" must be an array");
                    return false;
                }
                std::size_t k = 0;
                for (const JsonValue& item : value.items()) {
                    const auto n = WholeValue(item, at + "[" + std::to_string(k++) + "]",
                                              std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max());
                    if (!n) return false;
                    e.neighbors.push_back(static_cast<int>(*n));
                }
            }
        }
        return true;
    }

    // Each entry is a pair of particle or wall slots with two reals. With 200 particles and 4
    // walls, slots is 204, so i and j must lie in 0 to 203.
    bool History(const JsonValue& doc, Snapshot& s) {
        const JsonValue* list = Member(doc, "history", "history", JsonValue::Kind::kArray);
        if (list == nullptr) return false;
        const int slots = s.blocks.pe_n + s.blocks.wa_n;
        std::size_t k = 0;
        for (const JsonValue& entry : list->items()) {
            const std::string path = "history[" + std::to_string(k++) + "]";
            // Anything other than an array of exactly four items fails before any item is read.
            if (entry.kind != JsonValue::Kind::kArray || entry.items().size() != 4) {
                Fail("\"" + path + "\" must be an array [i, j, normal, tangential]");
                return false;
            }
            const auto i = WholeValue(entry.Item(0), path + "[0]", 0, slots - 1);
            if (!i) return false;
            const auto j = WholeValue(entry.Item(1), path + "[1]", 0, slots - 1);
            if (!j) return false;
            const auto normal = Real(entry.Item(2), path + "[2]");
            if (!normal) return false;
            const auto tangential = Real(entry.Item(3), path + "[3]");
            if (!tangential) return false;
            s.history.push_back({static_cast<int>(*i), static_cast<int>(*j), *normal, *tangential});
        }
        return true;
    }

    // Each entry holds a centre as two reals and an age from 0 to HandBlasts::kLife − 1.
    bool HandBlastList(const JsonValue& doc, Snapshot& s) {
        const JsonValue* list = Member(doc, "hand_blasts", "hand_blasts", JsonValue::Kind::kArray);
        if (list == nullptr) return false;
        std::size_t k = 0;
        for (const JsonValue& entry : list->items()) {
            const std::string path = "hand_blasts[" + std::to_string(k++) + "]";
            if (entry.kind != JsonValue::Kind::kArray || entry.items().size() != 3) {
                Fail("\"" + path + "\" must be an array [x, y, age]");
                return false;
            }
            const auto x = Real(entry.Item(0), path + "[0]");
            if (!x) return false;
            const auto y = Real(entry.Item(1), path + "[1]");
            if (!y) return false;
            const auto age = WholeValue(entry.Item(2), path + "[2]", 0, HandBlasts::kLife - 1);
            if (!age) return false;
            s.hand_blasts.push_back({{*x, *y}, static_cast<int>(*age)});
        }
        return true;
    }

    const BlockSizes& blocks_;
    std::string error_;
};

}  // namespace

// Writes the top-level keys in a fixed order, one section per line, with the records of each block
// on lines of their own.
std::string WriteSnapshot(const Snapshot& s) {
    std::string out;
    // Only a starting capacity; the string grows as needed.
    out.reserve(64 * 1024);
    out += "{\"format\": \"";
    out += kSnapshotFormat;
    // Unchanged parameters give version 1 with no "parameters" key, which is the layout that
    // version 1 readers expect.
    const bool specified = s.parameters == kSpecifiedParameters;
    out += "\", \"version\": " + std::to_string(specified ? 1 : kSnapshotVersion) + ",\n";
    out += "\"blocks\": {";
    for (std::size_t b = 0; b < kBlocks.size(); ++b) {
        if (b > 0) out += ", ";
        out += "\"" + std::string(kBlocks[b].name) +
               "\": " + std::to_string(s.blocks.*kBlocks[b].size);
    }
    out += "},\n\"frames\": {\"ticks\": " + std::to_string(s.ticks) +
           ", \"steps\": " + std::to_string(s.steps) + "},\n";
    out += "\"next_spawn_id\": " + std::to_string(s.next_spawn_id) + ",\n";
    out += "\"settings\": {\"pace\": \"" + std::string(NamesOf(s.settings.pace).key) +
           "\", \"force_chains\": " + Bool(s.settings.overlays.force_chains) +
           ", \"blasts\": " + Bool(s.settings.overlays.blasts) +
           ", \"info\": " + Bool(s.settings.overlays.info) +
           ", \"zoom_steps\": " + std::to_string(s.settings.zoom_steps) + "},\n";
    if (!specified) {
        out += "\"parameters\": {";
        for (const ParameterRow& row : ParameterTable()) {
            // A comma goes before every row whose key differs from the first row's key.
            if (row.key != ParameterTable().front().key) out += ", ";
            const double value = row.get(s.parameters);
            out += "\"" + std::string(row.key) + "\": ";
            if (row.kind == ParameterKind::kSwitch) {
                out += Bool(value != 0);
            } else if (row.kind == ParameterKind::kWhole) {
                // Whole parameters are cast back to int, which matches the int range the reader
                // allows for them.
                out += std::to_string(static_cast<int>(value));
            } else {
                out += ExactDecimal(value);
            }
        }
        out += "},\n";
    }
    // k runs on across all blocks, so s.records must hold at least the sum of the four sizes, laid
    // out in kBlocks order.
    std::size_t k = 0;
    for (const Block& block : kBlocks) {
        out += "\"" + std::string(block.name) + "\": [";
        const int size = s.blocks.*block.size;
        for (int n = 0; n < size; ++n, ++k) {
            out += n == 0 ? "\n" : ",\n";
            WriteRecord(out, s.records[k]);
        }
        out += "],\n";
    }
    out += "\"history\": [";
    for (std::size_t h = 0; h < s.history.size(); ++h) {
        const HistoryEntry& e = s.history[h];
        // Each history entry starts on a new line; an empty history comes out as [].
        out += h == 0 ? "\n[" : ",\n[";
        out += std::to_string(e.i) + "," + std::to_string(e.j) + "," + ExactDecimal(e.normal) +
               "," + ExactDecimal(e.tangential) + "]";
    }
    out += "],\n\"hand_blasts\": [";
    for (std::size_t h = 0; h < s.hand_blasts.size(); ++h) {
        const HandBlast& b = s.hand_blasts[h];
        out += h == 0 ? "[" : ", [";
        // The centre is written as exact decimals and the age as a whole number, in the order the
        // reader expects: [x, y, age].
        out += ExactDecimal(b.centre.x) + "," + ExactDecimal(b.centre.y) + "," +
               std::to_string(b.age) + "]";
    }
    // Ends the document with a newline.
    out += "]}\n";
    return out;
}

SnapshotRead ReadSnapshot(std::string_view text, const BlockSizes& blocks) {
    // Refuses text that is too large before any parsing, so a huge input costs no work.
    if (text.size() > kMaxSnapshotBytes) {
        return {std::nullopt, "larger than any snapshot (" + std::to_string(text.size()) +
                                  " bytes; a snapshot takes at most " +
                                  std::to_string(kMaxSnapshotBytes) + ")"};
    }
    // MostValues caps the number of values the parser will build, so a small but deeply packed
    // document is also stopped early.
    JsonParse parse = ParseJson(text, MostValues(blocks));
    if (!parse.document) return {std::nullopt, "not valid JSON: " + parse.error};
    Reader reader(blocks);
    std::optional<Snapshot> snapshot = reader.Document(parse.document->root());
    if (!snapshot) return {std::nullopt, reader.error()};
    // The Reader checks only shape and ranges; CheckSnapshot then applies the rules that span
    // several fields, so a snapshot that is returned has passed both.
    if (std::string fault = CheckSnapshot(*snapshot, blocks); !fault.empty()) {
        return {std::nullopt, fault};
    }
    return {std::move(snapshot), {}};
}

}  // namespace Kornbel
