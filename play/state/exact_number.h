// Doubles as decimal text that reads back to the same bits, and integers,
// independent of the C locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kornbel {

// The shortest decimal text that reads back to exactly `value`; `value` must
// be finite. -0.0 is written "-0".
std::string ExactDecimal(double value);

// The double nearest to a decimal number in JSON's grammar (already checked
// by the caller), or nothing when it lies beyond the range of double.
[[nodiscard]] std::optional<double> ParseDecimal(std::string_view text);

// A whole number of JSON's grammar with no fraction or exponent, or nothing
// when it has one or lies beyond 64 bits.
[[nodiscard]] std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

}  // namespace Kornbel
