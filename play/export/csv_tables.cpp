/*
 * Builds three comma-separated tables as strings. Each function starts with a fixed header line
 * and adds one record per row through Line, which joins the fields with commas and ends the line.
 * Integers go through Whole and doubles through ExactDecimal. DiscsCsv and ContactsCsv read the
 * live store through ListContacts; SeriesCsv reads only the logged samples. No field is quoted or
 * escaped.
 */
#include "play/export/csv_tables.h"

#include <initializer_list>

#include "play/lab/lab.h"
#include "play/state/state.h"

namespace Kornbel {

namespace {

// Appends the fields and a line end.
void Line(std::string& out, std::initializer_list<std::string> fields) {
    // `first` keeps the comma off the opening field, so {"a", "b"} gives "a,b\n"; an empty list
    // gives a bare "\n".
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) out += ',';
        out += field;
        first = false;
    }
    out += '\n';
}

std::string Whole(long long value) { return std::to_string(value); }

}  // namespace

std::string DiscsCsv(const ElementStore& store) {
    // Contacts are listed once and tallied per disc; the tally is read by slot number below.
    const std::vector<int> counts = ContactsPerDisc(store, ListContacts(store));
    std::string out = "index,kind,cluster,x,y,vx,vy,omega,radius,contacts\n";
    // Walks the particle block's slots and skips the unused ones. The index column is the slot
    // number, so it can have gaps: if only slots 0 and 2 are in use, the rows read 0 and 2.
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& d = store.elements()[i];
        if (!d.exists) continue;
        Line(out, {Whole(i), Whole(d.type), Whole(d.cluster_id), ExactDecimal(d.x),
                   ExactDecimal(d.y), ExactDecimal(d.vx), ExactDecimal(d.vy), ExactDecimal(d.omega),
                   ExactDecimal(d.r), Whole(counts[static_cast<std::size_t>(i)])});
    }
    return out;
}

std::string ContactsCsv(const ElementStore& store) {
    // A row's j column may be a wall slot; the overlap is worked out per contact by OverlapOf.
    std::string out = "i,j,normal_force,tangential_force,overlap\n";
    for (const SceneContact& c : ListContacts(store)) {
        Line(out, {Whole(c.i), Whole(c.j), ExactDecimal(c.normal), ExactDecimal(c.tangential),
                   ExactDecimal(OverlapOf(store, c))});
    }
    return out;
}

std::string SeriesCsv(const SeriesLog& series) {
    // The header names 25 columns, and Line below writes 25 fields in the same order. A column
    // added to one must be added to the other at the same place, or every later column shifts.
    std::string out =
        "time,discs,contacts,coordination,largest_normal_force,translation_energy,"
        "rotation_energy,gravity_energy,spring_energy,total_energy,normal_damping,"
        "tangential_damping,friction,springs_released,burst,springs_started,blasts,bonds_formed,"
        "bond_moments,"
        "wall_work,"
        "drops,"
        "hand_blasts,held_disc,parameters,balance\n";
    // One row per sample, in the order SeriesLog hands them out.
    for (const SeriesSample& s : series.samples()) {
        Line(out, {ExactDecimal(s.time),
                   Whole(s.discs),
                   Whole(s.contacts),
                   ExactDecimal(s.coordination),
                   ExactDecimal(s.largest_normal),
                   ExactDecimal(s.energy.translation),
                   ExactDecimal(s.energy.rotation),
                   ExactDecimal(s.energy.gravity),
                   ExactDecimal(s.energy.springs),
                   ExactDecimal(s.energy.Total()),
                   ExactDecimal(s.ledger.normal_damping),
                   ExactDecimal(s.ledger.tangential_damping),
                   ExactDecimal(s.ledger.friction),
                   ExactDecimal(s.ledger.springs_released),
                   ExactDecimal(s.ledger.burst),
                   ExactDecimal(s.ledger.springs_started),
                   ExactDecimal(s.ledger.blasts),
                   ExactDecimal(s.ledger.bonds_formed),
                   ExactDecimal(s.ledger.bond_moments),
                   ExactDecimal(s.ledger.wall_work),
                   ExactDecimal(s.ledger.drops),
                   ExactDecimal(s.ledger.hand_blasts),
                   ExactDecimal(s.ledger.held_disc),
                   ExactDecimal(s.ledger.parameters),
                   ExactDecimal(s.Balance())});
    }
    return out;
}

}  // namespace Kornbel
