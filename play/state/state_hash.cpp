/*
 * Hashes and compares element stores through one walk, VisitSlot, which lists each slot's values
 * in a fixed order. HashStore feeds each value's raw bytes to StateHash. FirstDifference turns
 * both stores' slots into named text fields and reports the first field that differs. Because both
 * use the same visitor, the report names exactly the values the hash covers, and adding a field to
 * VisitSlot changes both at once.
 */
#include "play/state/state_hash.h"

#include <bit>
#include <cstdio>
#include <sstream>
#include <vector>

#include "core/blocks.h"
#include "play/state/element_fields.h"

namespace Kornbel {

namespace {

// Calls visit(field, index, value) for every value of slot i that the state
// covers, in hashing order; index is -1 for a field that is no array.
template <typename Visit>
void VisitSlot(const ElementStore& store, int i, Visit&& visit) {
    const Element& e = store.elements()[i];
    visit("exists", -1, e.exists);
    // A free slot adds only its exists flag, so whatever is left in its other fields never changes
    // the hash or the comparison.
    if (!e.exists) return;
    // Each entry pairs a name with a member pointer, and e.*field reads that double from the
    // element.
    for (const auto& [name, field] : kRealFields) visit(name, -1, e.*field);
    const struct {
        const char* name;
        int value;
    } ints[] = {{"type", e.type},
                {"cluster_size", e.cluster_size},
                {"glue_a", e.glue_a},
                {"glue_b", e.glue_b},
                {"life", e.life}};
    for (const auto& n : ints) visit(n.name, -1, n.value);
    for (std::size_t k = 0; k < e.neighbors.size(); ++k) {
        visit("neighbors", static_cast<int>(k), e.neighbors[k]);
    }
    // Spring histories are rows over the particle and wall slots. Only those slots have them, and
    // only the columns in that same range are visited, so glue and bomb slots add none.
    const BlockRange rows = ParticlesAndWalls(store.blocks());
    if (rows.Contains(i)) {
        for (int j = rows.begin; j < rows.end; ++j) visit("spring_n", j, e.spring_n[j]);
        for (int j = rows.begin; j < rows.end; ++j) visit("spring_t", j, e.spring_t[j]);
    }
}

// One value of a slot, named and written out.
struct Field {
    std::string name;
    std::string text;
    bool operator==(const Field&) const = default;
};

std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(int v) { return std::to_string(v); }
// %.17g is enough digits to tell any two doubles apart. The hex bits still show a difference
// between NaNs whose bits differ, which print alike.
std::string Text(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (0x%016llx)", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return text;
}

std::vector<Field> FieldsOf(const ElementStore& store, int i) {
    std::vector<Field> fields;
    // The lambda is generic, so the Text overload is chosen by each value's own type.
    VisitSlot(store, i, [&](const char* name, int index, auto value) {
        std::ostringstream field;
        field << name;
        if (index >= 0) field << '[' << index << ']';
        fields.push_back({field.str(), Text(value)});
    });
    return fields;
}

std::string SlotName(const BlockSizes& blocks, int i) {
    const struct {
        const char* name;
        BlockRange range;
    } named[] = {{"particle", ParticleBlock(blocks)},
                 {"wall", WallBlock(blocks)},
                 {"glue", GlueBlock(blocks)},
                 {"bomb", BombBlock(blocks)}};
    std::ostringstream name;
    name << "outside every block";
    // There is no break, so a later block that contains i would overwrite an earlier one. The
    // number is the offset within the block: slot 17 in a particle block starting at 0 gives
    // "particle 17".
    for (const auto& b : named) {
        if (!b.range.Contains(i)) continue;
        name.str("");
        name << b.name << ' ' << i - b.range.begin;
    }
    return name.str();
}

}  // namespace

std::uint64_t HashStore(const ElementStore& store) {
    StateHash h;
    for (int i = 0; i < store.size(); ++i) {
        VisitSlot(store, i, [&h](const char*, int, auto value) { h.Add(value); });
    }
    return h.value();
}

std::string FirstDifference(const ElementStore& actual, const ElementStore& expected) {
    // Only slots that both stores have are compared, so a size difference is reported only after
    // every shared slot matches.
    for (int i = 0; i < actual.size() && i < expected.size(); ++i) {
        const std::vector<Field> a = FieldsOf(actual, i);
        const std::vector<Field> b = FieldsOf(expected, i);
        if (a == b) continue;
        std::ostringstream where;
        where << "slot " << i << " (" << SlotName(actual.blocks(), i) << "), ";
        // The field lists differ in length when a slot is free in one store only, or when
        // neighbour counts differ. "none" stands in for the shorter list's missing entries. Once
        // entries shift, the names no longer match, and the report says "fields differ".
        for (std::size_t k = 0; k < a.size() || k < b.size(); ++k) {
            const Field none{k < a.size() ? a[k].name : b[k].name, "none"};
            const Field& fa = k < a.size() ? a[k] : none;
            const Field& fb = k < b.size() ? b[k] : none;
            if (fa == fb) continue;
            if (fa.name != fb.name) {
                where << "fields differ: " << fa.name << " = " << fa.text << " against " << fb.name
                      << " = " << fb.text;
            } else {
                where << fa.name << ": " << fa.text << " against " << fb.text;
            }
            return where.str();
        }
    }
    if (actual.size() != expected.size()) return "the stores' sizes differ";
    // An empty string means the stores are equal over every value the hash covers.
    return "";
}

}  // namespace Kornbel
