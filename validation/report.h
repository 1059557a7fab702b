// The validation program's results: one row per checked quantity, plus the
// sampled curves the report's plots are drawn from.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Kornbel::Validation {

// How a row's measured value is judged against its reference.
enum class Check {
    kRelative,  // |measured / reference - 1 - expected_offset| <= tolerance
    kAtMost,    // measured <= reference
    kAtLeast,   // measured >= reference
};

struct Row {
    std::string case_name;
    std::string quantity;
    std::string unit;
    double reference = 0;  // the closed-form value, or the bound
    double measured = 0;
    Check check = Check::kRelative;
    double tolerance = 0;  // on the relative error
    // Where the model departs from the textbook on purpose: the relative error
    // the model is expected to show. Zero for an ordinary row.
    double expected_offset = 0;
    std::string basis;  // one line: where the reference comes from

    double RelativeError() const;
    bool Passes() const;
};

// A sampled curve for a plot; name is "case/curve".
struct Series {
    std::string name;
    std::vector<double> x, y;
};

class Report {
public:
    void Add(Row row) { rows_.push_back(std::move(row)); }
    void Add(Series series) { series_.push_back(std::move(series)); }
    // A number the report quotes in its text, "case/name".
    void Note(std::string name, double value) { notes_.push_back({std::move(name), value}); }

    bool AllPass() const;
    void PrintTable(std::ostream& out) const;
    void WriteJson(std::ostream& out, double dt) const;

private:
    struct NamedValue {
        std::string name;
        double value;
    };
    std::vector<Row> rows_;
    std::vector<Series> series_;
    std::vector<NamedValue> notes_;
};

}  // namespace Kornbel::Validation
