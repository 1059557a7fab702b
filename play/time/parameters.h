// The physics a player may change, and the one table of its parameters
// (name, label, unit, range, the panel's step, the specified value) from
// which the panel, the snapshots, kornbel-run --set and the page work.
//
// The ranges keep every corner of the box stable and within the play
// layer's state bounds (state_bounds.h), with the time step of 0.005 s:
// - Stiffness. A disc of the box weighs m = 2262 (a pair's reduced mass
//   1131) and spins with a rim mass of about 250 (a pair's 125). The
//   stiffest laws allowed, 5e5 between discs with six neighbours pressing
//   at once and 2e6 at a wall, give dt sqrt(k / m) at most 0.26 and 0.15,
//   and the tangential 5e4 at most 0.1: far below the limit of 2 of the
//   step's integration. No stiffness is 0: a spring's energy, f^2 / (2 k),
//   is then no number.
// - Impacts. A disc falling the whole box under the strongest gravity, 12,
//   meets another at 45 length / s and sinks v sqrt(m_eff / kn) = 5.4 into
//   it with the softest law, 8e4: less than a diameter, so no two centres
//   meet (state_bounds.h: closest centres). A wall softer than 2e5 would
//   let such a disc through its line more often than the walls' hold is
//   meant for.
// - Damping. The strongest, 2e4, takes dt c / m_eff = 0.09 of a pair's
//   relative speed in one step, and 0.04 of a disc's at a wall.
// - Drops. A drop that lands on the last one, still near the spawn point,
//   starts with no spring between them (the springs count from the first
//   touch), and the dashpot then carries both down as one: a third would
//   join them. Gravity of at least 4 takes a drop g t^2 / 2 = 8 away, more
//   than a diameter, in the 40 ticks (2 s) before the next one at the
//   soonest.
// - Drops' radius. Mass goes as r^3, so the smallest drop, r = 2 (m = 670,
//   a pair's 335, a rim mass of 126), is the lightest body: the stiffest
//   laws then give dt sqrt(6 kn / m_eff) = 0.47, dt sqrt(kn / m) = 0.27 at a
//   wall and 0.34 for the tangential springs, and the strongest damping
//   takes dt 6 cn / m = 0.9 of a disc's speed in six contacts: all below 2.
//   The largest, r = 3.5, is 7 across, less than the 8 a drop falls before
//   the next, and at the spawn point stays clear of the top wall.
#pragma once

#include <span>
#include <string_view>

#include "core/constants.h"
#include "core/physics.h"

namespace Kornbel {

struct Parameters {
    Physics physics = kSpecifiedPhysics;
    int drop_interval = kDropInterval;  // ticks between two drops
    int kinds = kDropKinds;             // drops cycle through kinds 0 .. kinds - 1
    double drop_radius = kDiscRadius;   // radius of each new drop, length

    bool operator==(const Parameters&) const = default;
};

inline constexpr Parameters kSpecifiedParameters{};

enum class ParameterKind {
    kReal,    // any number in the range
    kWhole,   // a whole number in the range
    kSwitch,  // 0 (off) or 1 (on)
};

struct ParameterRow {
    std::string_view key;    // its name in kornbel-run --set and in snapshots
    std::string_view label;  // its name in the panel
    std::string_view unit;   // empty for a number without unit or a switch
    ParameterKind kind;
    double min, max;  // the values allowed
    double step;      // the panel's step
    double (*get)(const Parameters&);
    void (*set)(Parameters&, double);

    double Specified() const { return get(kSpecifiedParameters); }
};

// Every parameter, in the panel's order.
std::span<const ParameterRow> ParameterTable();

// The row of `key`, or null.
const ParameterRow* FindParameter(std::string_view key);

// Why `value` is not allowed for `row`, if it is not.
enum class ValueProblem { kNone, kNotFinite, kNotSwitch, kNotWhole, kOutOfRange };
ValueProblem CheckValue(const ParameterRow& row, double value);

// Whether the values the table does not name (the tangential dampings) are
// the specified ones: they are not to be changed.
bool OnlyTableValuesDiffer(const Parameters& parameters);

// Every value allowed, and only the table's values changed. The messages
// saying why not are in play/state/parameter_text.h.
bool ParametersAllowed(const Parameters& parameters);

// Restitution of a head-on impact under the linear spring-dashpot law
// `law` between bodies of reduced mass `m_eff`: e = exp(-pi zeta /
// sqrt(1 - zeta^2)) with zeta = cn / (2 sqrt(kn m_eff)), 0 when zeta >= 1
// (overdamped: no rebound).
double HeadOnRestitution(const ContactParameters& law, double m_eff);

// The restitution of two discs of the box meeting head on (reduced mass
// m / 2) and of such a disc meeting a wall (m), under `physics`.
double DiscRestitution(const Physics& physics);
double WallRestitution(const Physics& physics);

}  // namespace Kornbel
