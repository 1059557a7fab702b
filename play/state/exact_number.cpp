/*
 * Converts between doubles and decimal text so that a written number reads back to the same bits,
 * and parses whole 64-bit integers. The <charconv> functions ignore the locale. Where
 * floating-point to_chars and from_chars are missing, it uses %.17g and strtod instead.
 */
#include "play/state/exact_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/kornbel_assert.h"

namespace Kornbel {

// Standard libraries without floating-point <charconv> (the WebAssembly
// build's) fall back to 17 significant digits and strtod, both exact for
// IEEE doubles; that build runs in the "C" locale.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define KORNBEL_FLOAT_CHARCONV 1
#endif

std::string ExactDecimal(double value) {
    KORNBEL_ASSERT(std::isfinite(value));
    // The shortest round-trip form of a finite double needs at most 24 characters, and %.17g needs
    // no more, so 32 bytes suffice.
    char text[32];
#ifdef KORNBEL_FLOAT_CHARCONV
    // With no precision given, to_chars writes the shortest text that parses back to the same
    // double; for example, 0.1 becomes "0.1".
    const auto result = std::to_chars(text, text + sizeof text, value);
    return {text, result.ptr};
#else
    const int length = std::snprintf(text, sizeof text, "%.17g", value);
    return {text, static_cast<std::size_t>(length)};
#endif
}

std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0;
#ifdef KORNBEL_FLOAT_CHARCONV
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects text that is not fully consumed and values out of range; for example, "1e999" gives
    // result_out_of_range.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
#else
    // strtod needs a NUL-terminated string, and a view need not have one, so the text is copied.
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    // strtod returns infinity for an overflowing input such as "1e999", so a non-finite result is
    // refused to match the other branch.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
#endif
    return value;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
    std::int64_t value = 0;
    // Parsing stops at a '.' or 'e', so "1.5" or "1e3" leaves text unconsumed and is refused;
    // "9223372036854775808" overflows and is refused too.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Kornbel
