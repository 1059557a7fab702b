#include "play/time/parameters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/kornbel.h"

namespace Kornbel {

namespace {

using Kind = ParameterKind;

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
    ParameterRow{"glue", "glue", "", Kind::kSwitch, 0, 1, 1,
                 [](const Parameters& p) { return p.physics.glue ? 1.0 : 0.0; },
                 [](Parameters& p, double v) { p.physics.glue = v != 0; }},
    ParameterRow{"bursts", "bursts", "", Kind::kSwitch, 0, 1, 1,
                 [](const Parameters& p) { return p.physics.bursts ? 1.0 : 0.0; },
                 [](Parameters& p, double v) { p.physics.bursts = v != 0; }},
};

// The mass of a disc of the box, from the one formula that makes discs.
double BoxDiscMass() {
    Element disc;
    InitElement(&disc, 0, 0, true, kDiscRadius, 0, 0, 0, 0, 0, 0);
    return disc.m;
}

// A whole number as one, anything else as the shortest decimal that reads
// back to the same double.
std::string Shortest(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    std::array<char, 32> text{};
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} ? std::string(text.data(), end) : std::string("?");
}

}  // namespace

std::span<const ParameterRow> ParameterTable() { return kRows; }

const ParameterRow* FindParameter(std::string_view key) {
    const auto row = std::find_if(kRows.begin(), kRows.end(),
                                  [&](const ParameterRow& r) { return r.key == key; });
    return row == kRows.end() ? nullptr : &*row;
}

std::string ValueText(const ParameterRow& row, double value) {
    if (row.kind == Kind::kSwitch && (value == 0 || value == 1)) return value != 0 ? "on" : "off";
    return Shortest(value);
}

std::string ValueFault(const ParameterRow& row, double value) {
    const std::string name(row.key);
    if (!std::isfinite(value)) return name + " must be a finite number";
    if (row.kind == Kind::kSwitch && value != 0 && value != 1) {
        return name + " is on or off (1 or 0), not " + Shortest(value);
    }
    if (row.kind == Kind::kWhole && value != std::trunc(value)) {
        return name + " must be a whole number, not " + Shortest(value);
    }
    if (value < row.min || value > row.max) {
        return name + " = " + Shortest(value) + " is outside " + Shortest(row.min) + " to " +
               Shortest(row.max);
    }
    return {};
}

std::string ParametersFault(const Parameters& parameters) {
    for (const ParameterRow& row : kRows) {
        if (std::string fault = ValueFault(row, row.get(parameters)); !fault.empty()) return fault;
    }
    // What the table does not name (the tangential dampings) stays as specified.
    Parameters rest = parameters;
    for (const ParameterRow& row : kRows) row.set(rest, row.Specified());
    if (!(rest == kSpecifiedParameters)) return "the tangential dampings are not to be changed";
    return {};
}

std::string SetParameter(Parameters& parameters, std::string_view key, std::string_view text) {
    const ParameterRow* row = FindParameter(key);
    if (row == nullptr) {
        std::string names;
        for (const ParameterRow& r : kRows) {
            if (!names.empty()) names += ", ";
            names += r.key;
        }
        return "unknown parameter '" + std::string(key) + "' (known: " + names + ")";
    }
    std::optional<double> value;
    if (row->kind == Kind::kSwitch && (text == "on" || text == "true")) value = 1;
    if (row->kind == Kind::kSwitch && (text == "off" || text == "false")) value = 0;
    if (!value) {
        double number = 0;
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, number);
        if (ec == std::errc::result_out_of_range && stop == end) {
            return std::string(key) + " must be a finite number, not '" + std::string(text) + "'";
        }
        if (text.empty() || ec != std::errc{} || stop != end) {
            return std::string(key) + " needs a number, not '" + std::string(text) + "'";
        }
        value = number;
    }
    if (std::string fault = ValueFault(*row, *value); !fault.empty()) return fault;
    row->set(parameters, *value);
    return {};
}

double HeadOnRestitution(const ContactParameters& law, double m_eff) {
    const double zeta = law.cn / (2 * std::sqrt(law.kn * m_eff));
    if (!(zeta < 1)) return 0;
    return std::exp(-kPi * zeta / std::sqrt(1 - zeta * zeta));
}

double DiscRestitution(const Physics& physics) {
    return HeadOnRestitution(physics.particle_contact, BoxDiscMass() / 2);
}

double WallRestitution(const Physics& physics) {
    return HeadOnRestitution(physics.wall_contact, BoxDiscMass());
}

}  // namespace Kornbel
