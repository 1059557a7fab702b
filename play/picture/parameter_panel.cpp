/*
 * Builds the parameter panel's text rows and steps one parameter. ParameterPanelRows walks
 * ParameterTable in order. It reads each value through the row's getter and formats it with its
 * unit and a star for the specified value. Under each of the two damping rows it adds a
 * restitution line. StepParameter changes one row's value through its setter on a copy.
 */
#include "play/picture/parameter_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Kornbel {

namespace {

// A value as the panel shows it: a whole number as one, anything else to
// six significant digits.
std::string Shown(const ParameterRow& row, double value) {
    if (row.kind == ParameterKind::kSwitch) return value != 0 ? "on" : "off";
    // A whole value below 1e15 in size prints as an integer, for example 3.0 as "3". The bound
    // keeps the cast within long long. A value like 2.5 falls through to %.6g.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::vector<TextRow> ParameterPanelRows(const Parameters& parameters, int picked) {
    std::vector<TextRow> rows{{"parameters", "* specified"}};
    const auto table = ParameterTable();
    for (std::size_t k = 0; k < table.size(); ++k) {
        const ParameterRow& row = table[k];
        const double value = row.get(parameters);
        // `picked` is compared with the table index k, so the heading and restitution rows do not
        // count. A `picked` of -1 or past the end marks no row.
        std::string left = static_cast<int>(k) == picked ? "> " : "  ";
        left += row.label;
        std::string right = Shown(row, value);
        if (!row.unit.empty()) {
            right += ' ';
            right += row.unit;
        }
        // An exact comparison. The two spaces in place of " *" keep unstarred values lined up with
        // starred ones.
        right += value == row.Specified() ? " *" : "  ";
        rows.push_back({left, right});
        // The derived restitution row comes straight after its damping row and is read from
        // parameters.physics.
        if (row.key == "damping") {
            rows.push_back({"    restitution head-on",
                            TwoDecimals(DiscRestitution(parameters.physics)) + "  "});
        } else if (row.key == "wall_damping") {
            rows.push_back({"    restitution head-on",
                            TwoDecimals(WallRestitution(parameters.physics)) + "  "});
        }
    }
    rows.push_back({"Up Down pick, Left Right change", "S specified"});
    return rows;
}

Parameters StepParameter(const Parameters& parameters, int row, int steps) {
    // `row` is not checked; the caller keeps it within the table.
    const ParameterRow& r = ParameterTable()[static_cast<std::size_t>(row)];
    Parameters stepped = parameters;
    const double value = r.get(parameters);
    if (r.kind == ParameterKind::kSwitch) {
        // A switch ignores `steps`: any nonzero value goes to 0 and zero goes to 1.
        r.set(stepped, value != 0 ? 0 : 1);
    } else {
        // Stepped, then clamped to the range. For example, value 0.9, step 0.05, steps 3 and max 1
        // give 1.05, which clamps to 1.
        r.set(stepped, std::clamp(value + steps * r.step, r.min, r.max));
    }
    return stepped;
}

}  // namespace Kornbel
