/*
 * Turns the rows, notes and series a validation run collected into a fixed-width text table and a
 * JSON document. Each row is judged by Passes, which picks its rule from the row's Check; AllPass
 * folds that over every row, and WriteJson asks both again. Every number and string reaches the
 * JSON through Number and Quoted, in the order the items were added.
 */
#include "report.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace Kornbel::Validation {

namespace {

const char* CheckName(Check check) {
    switch (check) {
        case Check::kRelative:
            return "relative";
        case Check::kAtMost:
            return "at_most";
        case Check::kAtLeast:
            return "at_least";
    }
    // Reached only if check holds a value outside the three enumerators; it is then written as
    // relative.
    return "relative";
}

// Shortest text that reads back as the same double; JSON has no NaN or
// infinity, so those become null.
std::string Number(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    // Seventeen significant digits, e.g. 0.1 is written as 0.10000000000000001; the longest such
    // text fits the 32 bytes.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void WriteArray(std::ostream& out, const std::vector<double>& values) {
    out << "[";
    // A comma goes before every element but the first, so an empty vector gives [].
    for (std::size_t k = 0; k < values.size(); ++k) out << (k ? "," : "") << Number(values[k]);
    out << "]";
}

}  // namespace

// For example, measured 1.02 against reference 1 gives 0.02. A zero reference gives infinity or
// NaN here.
double Row::RelativeError() const { return measured / reference - 1; }

bool Row::Passes() const {
    switch (check) {
        case Check::kRelative:
            // For example, expected_offset 0.05 and tolerance 0.01 pass a ratio of 1.055 (error
            // 0.055, off by 0.005). A NaN error fails, because the comparison is false.
            return std::fabs(RelativeError() - expected_offset) <= tolerance;
        case Check::kAtMost:
            return measured <= reference;
        case Check::kAtLeast:
            return measured >= reference;
    }
    return false;
}

// An empty report passes.
bool Report::AllPass() const {
    for (const Row& row : rows_) {
        if (!row.Passes()) return false;
    }
    return true;
}

void Report::PrintTable(std::ostream& out) const {
    for (const Row& row : rows_) {
        char line[256];
        // Quantity is padded to 58 columns and the two values to 14 at seven significant digits;
        // longer names widen their column, and the whole line is cut at 255 characters.
        std::snprintf(line, sizeof line, "%-4s %-10s %-58s %14.7g %14.7g",
                      row.Passes() ? "ok" : "FAIL", row.case_name.c_str(), row.quantity.c_str(),
                      row.reference, row.measured);
        out << line;
        if (row.check == Check::kRelative) {
            std::snprintf(line, sizeof line, "  err %+.2e (expected %+.2e, tol %.1e)",
                          row.RelativeError(), row.expected_offset, row.tolerance);
            out << line;
        } else {
            out << (row.check == Check::kAtMost ? "  bound: at most" : "  bound: at least");
        }
        out << "\n";
    }
}

void Report::WriteJson(std::ostream& out, double dt) const {
    // all_pass is written before the rows, so every row is judged twice: here and per row below.
    out << "{\n  \"dt\": " << Number(dt) << ",\n  \"all_pass\": " << (AllPass() ? "true" : "false")
        << ",\n  \"rows\": [\n";
    // Only the last row goes without a trailing comma, which keeps the array valid JSON.
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const Row& row = rows_[k];
        out << "    {\"case\": " << Quoted(row.case_name)
            << ", \"quantity\": " << Quoted(row.quantity) << ", \"unit\": " << Quoted(row.unit)
            << ", \"reference\": " << Number(row.reference)
            << ", \"measured\": " << Number(row.measured) << ", \"check\": \""
            << CheckName(row.check) << "\", \"tolerance\": " << Number(row.tolerance)
            << ", \"expected_offset\": " << Number(row.expected_offset)
            << ", \"pass\": " << (row.Passes() ? "true" : "false")
            << ", \"basis\": " << Quoted(row.basis) << "}" << (k + 1 < rows_.size() ? "," : "")
            << "\n";
    }
    // Notes form one object keyed by their "case/name" names.
    out << "  ],\n  \"notes\": {";
    for (std::size_t k = 0; k < notes_.size(); ++k) {
        out << (k ? ", " : "") << Quoted(notes_[k].name) << ": " << Number(notes_[k].value);
    }
    out << "},\n  \"series\": {\n";
    for (std::size_t k = 0; k < series_.size(); ++k) {
        out << "    " << Quoted(series_[k].name) << ": {\"x\": ";
        WriteArray(out, series_[k].x);
        out << ", \"y\": ";
        WriteArray(out, series_[k].y);
        out << "}" << (k + 1 < series_.size() ? "," : "") << "\n";
    }
    out << "  }\n}\n";
}

}  // namespace Kornbel::Validation
