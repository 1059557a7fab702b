/*
 * Holds the one table of parameters a player may change. Each row gives a range, a kind and two
 * capture-free lambdas, used as function pointers, that read or write one field of Parameters.
 * Lookup, value checks and whole-set checks all work from this table. ParametersAllowed checks
 * each row's value, then also demands that every field outside the table keeps its specified
 * value. Restitution follows from the contact law's damping ratio and the mass of a box disc.
 */
#include "play/time/parameters.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/kornbel.h"

namespace Kornbel {

namespace {

using Kind = ParameterKind;

// The rows are in the panel's order. A key here is also the name used by snapshots and --set, so
// renaming a key changes what those accept.
constexpr std::array kRows{
    ParameterRow{"gravity", "gravity", "length/s^2", Kind::kReal, 4, 12, 0.5,
                 [](const Parameters& p) { return p.physics.gravity; },
                 [](Parameters& p, double v) { p.physics.gravity = v; }},
    ParameterRow{"friction", "friction disc-disc", "", Kind::kReal, 0, 20, 0.5,
                 [](const Parameters& p) { return p.physics.particle_contact.mu; },
                 [](Parameters& p, double v) { p.physics.particle_contact.mu = v; }},
    ParameterRow{"wall_friction", "friction disc-wall", "", Kind::kReal, 0, 5, 0.1,
                 [](const Parameters& p) { return p.physics.wall_contact.mu; },
                 [](Parameters& p, double v) { p.physics.wall_contact.mu = v; }},
    ParameterRow{"stiffness", "stiffness disc-disc", "force/length", Kind::kReal, 8e4, 5e5, 1e4,
                 [](const Parameters& p) { return p.physics.particle_contact.kn; },
                 [](Parameters& p, double v) { p.physics.particle_contact.kn = v; }},
    ParameterRow{"wall_stiffness", "stiffness disc-wall", "force/length", Kind::kReal, 2e5, 2e6,
                 1e5, [](const Parameters& p) { return p.physics.wall_contact.kn; },
                 [](Parameters& p, double v) { p.physics.wall_contact.kn = v; }},
    ParameterRow{"damping", "damping disc-disc", "force s/length", Kind::kReal, 0, 2e4, 500,
                 [](const Parameters& p) { return p.physics.particle_contact.cn; },
                 [](Parameters& p, double v) { p.physics.particle_contact.cn = v; }},
    ParameterRow{"wall_damping", "damping disc-wall", "force s/length", Kind::kReal, 0, 2e4, 500,
                 [](const Parameters& p) { return p.physics.wall_contact.cn; },
                 [](Parameters& p, double v) { p.physics.wall_contact.cn = v; }},
    ParameterRow{"tangential_stiffness", "tangential stiffness disc-disc", "force/length",
                 Kind::kReal, 500, 5e4, 500,
                 [](const Parameters& p) { return p.physics.particle_contact.ks; },
                 [](Parameters& p, double v) { p.physics.particle_contact.ks = v; }},
    ParameterRow{"wall_tangential_stiffness", "tangential stiffness disc-wall", "force/length",
                 Kind::kReal, 500, 5e4, 500,
                 [](const Parameters& p) { return p.physics.wall_contact.ks; },
                 [](Parameters& p, double v) { p.physics.wall_contact.ks = v; }},
    ParameterRow{"drop_interval", "drop interval", "ticks", Kind::kWhole, 40, 400, 10,
                 [](const Parameters& p) { return static_cast<double>(p.drop_interval); },
                 [](Parameters& p, double v) { p.drop_interval = static_cast<int>(v); }},
    ParameterRow{"kinds", "kinds in play", "", Kind::kWhole, 1, kDropKinds, 1,
                 [](const Parameters& p) { return static_cast<double>(p.kinds); },
                 [](Parameters& p, double v) { p.kinds = static_cast<int>(v); }},
    ParameterRow{"drop_radius", "radius of new drops", "length", Kind::kReal, 2, 3.5, 0.25,
                 [](const Parameters& p) { return p.drop_radius; },
                 [](Parameters& p, double v) { p.drop_radius = v; }},
    ParameterRow{"glue", "glue", "", Kind::kSwitch, 0, 1, 1,
                 [](const Parameters& p) { return p.physics.glue ? 1.0 : 0.0; },
                 [](Parameters& p, double v) { p.physics.glue = v != 0; }},
    ParameterRow{"bursts", "bursts", "", Kind::kSwitch, 0, 1, 1,
                 [](const Parameters& p) { return p.physics.bursts ? 1.0 : 0.0; },
                 [](Parameters& p, double v) { p.physics.bursts = v != 0; }},
};

// The mass of a disc of the box, from the one formula that makes discs.
double BoxDiscMass() {
    // The mass comes from InitElement with radius kDiscRadius, so it follows any change to the
    // formula that makes discs.
    Element disc;
    InitElement(&disc, 0, 0, true, kDiscRadius, 0, 0, 0, 0, 0, 0);
    return disc.m;
}

}  // namespace

std::span<const ParameterRow> ParameterTable() { return kRows; }

const ParameterRow* FindParameter(std::string_view key) {
    // This is a linear search by exact key. An unknown key gives null.
    const auto row = std::find_if(kRows.begin(), kRows.end(),
                                  [&](const ParameterRow& r) { return r.key == key; });
    return row == kRows.end() ? nullptr : &*row;
}

ValueProblem CheckValue(const ParameterRow& row, double value) {
    // This check must come first: NaN fails both range comparisons and would otherwise pass as in
    // range.
    if (!std::isfinite(value)) return ValueProblem::kNotFinite;
    if (row.kind == Kind::kSwitch && value != 0 && value != 1) return ValueProblem::kNotSwitch;
    // For drop_interval, 40.5 gives kNotWhole, while 30 is whole and reaches the range check,
    // which gives kOutOfRange.
    if (row.kind == Kind::kWhole && value != std::trunc(value)) return ValueProblem::kNotWhole;
    if (value < row.min || value > row.max) return ValueProblem::kOutOfRange;
    return ValueProblem::kNone;
}

bool OnlyTableValuesDiffer(const Parameters& parameters) {
    Parameters rest = parameters;
    // Every table field is reset to its specified value, so any difference that remains lies in a
    // field the table does not name.
    for (const ParameterRow& row : kRows) row.set(rest, row.Specified());
    return rest == kSpecifiedParameters;
}

bool ParametersAllowed(const Parameters& parameters) {
    for (const ParameterRow& row : kRows) {
        if (CheckValue(row, row.get(parameters)) != ValueProblem::kNone) return false;
    }
    return OnlyTableValuesDiffer(parameters);
}

double HeadOnRestitution(const ContactParameters& law, double m_eff) {
    // With cn 500, kn 8e4 and m_eff 1131, zeta is 500 / (2 × 9512) ≈ 0.026, and e = exp(-0.083) ≈
    // 0.92. With cn 2e4, zeta ≈ 1.05, and the result is 0.
    const double zeta = law.cn / (2 * std::sqrt(law.kn * m_eff));
    // Written as !(zeta < 1), this also returns 0 when zeta is NaN, as happens when kn and cn are
    // both 0.
    if (!(zeta < 1)) return 0;
    return std::exp(-kPi * zeta / std::sqrt(1 - zeta * zeta));
}

double DiscRestitution(const Physics& physics) {
    // Two equal masses m have reduced mass m / 2.
    return HeadOnRestitution(physics.particle_contact, BoxDiscMass() / 2);
}

double WallRestitution(const Physics& physics) {
    // A wall does not move, so the reduced mass is the disc's whole mass.
    return HeadOnRestitution(physics.wall_contact, BoxDiscMass());
}

}  // namespace Kornbel
