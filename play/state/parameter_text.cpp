/*
 * Turns parameter values into text and parses text into parameter values, giving each fault as a
 * message for the user. Each function goes through the table row for the parameter. Parsing reads
 * "on"/"off" or a JSON number, then runs the same range checks used when validating a whole
 * Parameters set, and sets the value only when it passes.
 */
#include "play/state/parameter_text.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "play/state/exact_number.h"

namespace Kornbel {

namespace {

std::string Number(double value) {
    // Whole values below 1e15 in magnitude print as integers, so 3.0 prints as "3" and -0.0 prints
    // as "0". Other finite values use the round-trip form, and infinities print as "inf" or
    // "-inf".
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    return std::isfinite(value) ? ExactDecimal(value) : std::string(value > 0 ? "inf" : "-inf");
}

// A number in JSON's grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool JsonNumber(std::string_view text) {
    std::size_t k = 0;
    const auto digits = [&] {
        const std::size_t from = k;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
        return k - from;
    };
    if (k < text.size() && text[k] == '-') ++k;
    if (k < text.size() && text[k] == '0') {
        ++k;
    } else if (digits() == 0) {
        return false;
    }
    if (k < text.size() && text[k] == '.') {
        ++k;
        if (digits() == 0) return false;
    }
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (digits() == 0) return false;
    }
    // Trailing text, such as "1x" or " 1", is refused.
    return k == text.size();
}

}  // namespace

std::string ValueText(const ParameterRow& row, double value) {
    // A switch prints as "on" or "off" only when it holds exactly 0 or 1; any other value prints
    // as a number, so the fault message can show it.
    if (row.kind == ParameterKind::kSwitch && (value == 0 || value == 1)) {
        return value != 0 ? "on" : "off";
    }
    return Number(value);
}

std::string ValueFault(const ParameterRow& row, double value) {
    std::string name(row.key);
    // Turns CheckValue's verdict into a message; an empty string means the value passes. An
    // out-of-range value reads, for example, "key = 5 is outside 0 to 1".
    switch (CheckValue(row, value)) {
        case ValueProblem::kNone:
            return {};
        case ValueProblem::kNotFinite:
            return name + " must be a finite number";
        case ValueProblem::kNotSwitch:
            return name + " is on or off (1 or 0), not " + Number(value);
        case ValueProblem::kNotWhole:
            return name + " must be a whole number, not " + Number(value);
        case ValueProblem::kOutOfRange:
            break;
    }
    return name + " = " + Number(value) + " is outside " + Number(row.min) + " to " +
           Number(row.max);
}

std::string ParametersFault(const Parameters& parameters) {
    for (const ParameterRow& row : ParameterTable()) {
        // Reports only the first fault, in table order.
        if (std::string fault = ValueFault(row, row.get(parameters)); !fault.empty()) return fault;
    }
    // The table checks alone do not cover this, so it is checked separately after every row
    // passes.
    if (!OnlyTableValuesDiffer(parameters)) return "the tangential dampings are not to be changed";
    return {};
}

std::string SetParameter(Parameters& parameters, std::string_view key, std::string_view text) {
    const ParameterRow* row = FindParameter(key);
    if (row == nullptr) {
        std::string message = "unknown parameter '";
        message += key;
        message += "' (known: ";
        // Lists every known key in table order, separated by commas.
        for (const ParameterRow& r : ParameterTable()) {
            if (&r != &ParameterTable().front()) message += ", ";
            message += r.key;
        }
        return message + ")";
    }
    std::optional<double> value;
    // Switches also accept words; any other text, including for a switch, must be a JSON number.
    if (row->kind == ParameterKind::kSwitch && (text == "on" || text == "true")) value = 1;
    if (row->kind == ParameterKind::kSwitch && (text == "off" || text == "false")) value = 0;
    if (!value) {
        if (!JsonNumber(text)) {
            return std::string(key) + " needs a number, not '" + std::string(text) + "'";
        }
        // Text that passes the grammar can still overflow a double, such as "1e999", and is
        // refused here.
        value = ParseDecimal(text);
        if (!value) {
            return std::string(key) + " must be a finite number, not '" + std::string(text) + "'";
        }
    }
    if (std::string fault = ValueFault(*row, *value); !fault.empty()) return fault;
    // The value is stored only after every check passes, so on a fault `parameters` is left
    // unchanged.
    row->set(parameters, *value);
    return {};
}

}  // namespace Kornbel
