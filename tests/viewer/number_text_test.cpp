/*
 * Checks that NumberText writes a double rounded to fifteen significant digits with trailing zeros
 * dropped, so binary noise such as 0.005 * 30 reads as 0.15.
 */
#include "number_text.h"

#include <gtest/gtest.h>

namespace Kornbel {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

TEST(NumberText, ShortestFormAtFifteenDigits) {
    const NumberCase cases[] = {
        {5.0, "5"},
        {7.5, "7.5"},
        {0.05, "0.05"},
        {0.1, "0.1"},
        {0.005 * 30, "0.15"},  // 0.15000000000000002 in binary
        {1.0 / 3.0, "0.333333333333333"},
        {5.0 / 1.5, "3.33333333333333"},
        {288.3251953125, "288.3251953125"},
        {-2.5, "-2.5"},
        {0.0, "0"},
    };
    for (const auto& c : cases) {
        // Streaming the value names the failing case, since the cases carry no names of their own.
        EXPECT_EQ(NumberText(c.value).toStdString(), c.text) << "value " << c.value;
    }
}

}  // namespace
}  // namespace Kornbel
