// The core's own sine, cosine and arc tangent: within one ulp of the exact
// value on hard arguments of every reduction path, the symmetries and special
// values the core may meet, and the same bits on every machine.
#include "core/exact_maths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "play/state/state_hash.h"

namespace Kornbel::testing {
namespace {

// Distance of a from b in ulps, counting through zero.
std::int64_t UlpsApart(double a, double b) {
    const auto ordered = [](double v) {
        const auto bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// Exact values rounded to nearest (mpmath at 3000 bits): the reduction's hard
// cases near multiples of pi/2 (the model's ten-digit pi among them), both ends
// of the Cody-Waite range and Payne-Hanek's up to the largest double.
struct SinCosCase {
    double x, sin, cos;
};
constexpr SinCosCase kSinCosCases[] = {
    {0x1.0000000000000p-1, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
    {0x1.0000000000000p+0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
    {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},
    {0x1.921fb54442d19p-1, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1},
    {0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54},
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0},
    {0x1.921fb54411744p+1, 0x1.8aea234c4c663p-34, -0x1.0000000000000p+0},
    {0x1.921fb54411744p+0, 0x1.0000000000000p+0, 0x1.8aea234c4c663p-35},
    {0x1.2d97c7f30d173p+2, -0x1.0000000000000p+0, -0x1.282f9a79394cap-33},
    {0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52, 0x1.0000000000000p+0},
    {0x1.921fb54411744p+2, -0x1.8aea234c4c663p-33, 0x1.0000000000000p+0},
    {0x1.5fdbbe9bba775p+3, -0x1.0000000000000p+0, -0x1.ee2c2d963a10cp-52},
    {-0x1.4000000000000p+1, -0x1.326af0dcfcab1p-1, -0x1.9a2f7ef858b7dp-1},
    {0x1.c463abeccb2bbp+3, 0x1.0000000000000p+0, 0x1.3daeaf976e788p-51},
    {0x1.86a0000000000p+16, 0x1.24daa9c527e96p-5, -0x1.ffac3841b3da7p-1},
    {0x1.6300000000000p+8, -0x1.f9bd0307d1de3p-16, -0x1.fffffffc18e4cp-1},
    {0x1.9639000000000p+16, -0x1.40efdf1eb8de7p-16, 0x1.fffffffe6da77p-1},
    {0x1.fffffffffffffp+19, 0x1.526ccb2de52a8p-2, 0x1.e33ada9352c61p-1},
    {0x1.0000000000000p+20, 0x1.526ccb2fc8656p-2, 0x1.e33ada92fe2aep-1},
    {0x1.0f0cf064dd592p+73, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
    {0x1.7e43c8800759cp+996, -0x1.a2c16b010e385p-1, -0x1.2699022adc4c1p-1},
    {0x1.0000000000000p+1000, -0x1.460b8ae1c886ep-3, 0x1.f9785160c8815p-1},
    {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1},
    {0x1.5798ee2308c3ap-28, 0x1.5798ee2308c3ap-28, 0x1.0000000000000p+0},
    {0x1.0000000000000p-25, 0x1.fffffffffffffp-26, 0x1.ffffffffffffcp-1},
};

TEST(ExactMaths, SinAndCosWithinOneUlpOnHardArguments) {
    for (const SinCosCase& c : kSinCosCases) {
        SCOPED_TRACE(::testing::Message() << std::hexfloat << c.x);
        EXPECT_LE(UlpsApart(Sin(c.x), c.sin), 1) << std::hexfloat << Sin(c.x);
        EXPECT_LE(UlpsApart(Cos(c.x), c.cos), 1) << std::hexfloat << Cos(c.x);
        EXPECT_LE(UlpsApart(Sin(-c.x), -c.sin), 1);
        EXPECT_LE(UlpsApart(Cos(-c.x), c.cos), 1);
    }
}

// Each interval's ends of the arc tangent's reduction, and beyond.
struct AtanCase {
    double x, atan;
};
constexpr AtanCase kAtanCases[] = {
    {0x1.0000000000000p-2, 0x1.f5b75f92c80ddp-3},  {0x1.c000000000000p-2, 0x1.a64eec3cc23fdp-2},
    {0x1.0000000000000p-1, 0x1.dac670561bb4fp-2},  {0x1.6000000000000p-1, 0x1.345f01cce37bbp-1},
    {0x1.8000000000000p-1, 0x1.4978fa3269ee1p-1},  {0x1.0000000000000p+0, 0x1.921fb54442d18p-1},
    {0x1.3000000000000p+0, 0x1.bde70ed439fe7p-1},  {0x1.8000000000000p+0, 0x1.f730bd281f69bp-1},
    {0x1.3800000000000p+1, 0x1.2e75728833a54p+0},  {0x1.8000000000000p+1, 0x1.3fc176b7a8560p+0},
    {0x1.4000000000000p+3, 0x1.789bd2c160054p+0},  {0x1.2a05f20000000p+33, 0x1.921fb543d4de0p+0},
    {0x1.0000000000000p+54, 0x1.921fb54442d18p+0}, {0x1.12e0be826d695p-30, 0x1.12e0be826d695p-30},
    {0x1.5555555555555p+0, 0x1.dac670561bb4fp-1},
};

TEST(ExactMaths, AtanWithinOneUlpAtEveryBreakpoint) {
    for (const AtanCase& c : kAtanCases) {
        SCOPED_TRACE(::testing::Message() << std::hexfloat << c.x);
        EXPECT_LE(UlpsApart(Atan(c.x), c.atan), 1) << std::hexfloat << Atan(c.x);
        EXPECT_LE(UlpsApart(Atan(-c.x), -c.atan), 1);
    }
}

TEST(ExactMaths, SpecialValues) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kHalfPi = 0x1.921fb54442d18p+0;  // pi/2 rounded
    for (const double zero : {0.0, -0.0}) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Sin(zero)), std::bit_cast<std::uint64_t>(zero));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Atan(zero)), std::bit_cast<std::uint64_t>(zero));
        EXPECT_EQ(Cos(zero), 1);
    }
    EXPECT_EQ(Atan(kInf), kHalfPi);
    EXPECT_EQ(Atan(-kInf), -kHalfPi);
    EXPECT_EQ(Atan(std::numeric_limits<double>::max()), kHalfPi);
    EXPECT_EQ(Sin(std::numeric_limits<double>::denorm_min()),
              std::numeric_limits<double>::denorm_min());
    for (const double bad : {kInf, -kInf, kNaN}) {
        EXPECT_TRUE(std::isnan(Sin(bad)));
        EXPECT_TRUE(std::isnan(Cos(bad)));
    }
    EXPECT_TRUE(std::isnan(Atan(kNaN)));
}

// Odd and even, bounded by one, over every reduction path: a sweep of
// arguments from 2^-30 to 2^1000, a few hundred per binade.
TEST(ExactMaths, SymmetricAndBoundedOverEveryPath) {
    for (double x = 0x1p-30; x < 0x1p1000; x *= 1.0137) {
        SCOPED_TRACE(::testing::Message() << std::hexfloat << x);
        ASSERT_EQ(Sin(-x), -Sin(x));
        ASSERT_EQ(Cos(-x), Cos(x));
        ASSERT_EQ(Atan(-x), -Atan(x));
        ASSERT_LE(std::fabs(Sin(x)), 1);
        ASSERT_LE(std::fabs(Cos(x)), 1);
        ASSERT_LT(std::fabs(Atan(x)), 1.5707963267948968);
    }
}

// SinCos gives Sin's and Cos's very bits, signed zeros, tiny, huge and
// non-finite arguments included.
TEST(ExactMaths, SinCosIsSinAndCos) {
    auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    std::vector<double> xs = {0.0,
                              -0.0,
                              std::numeric_limits<double>::denorm_min(),
                              0x1p-27,
                              0x1.fffffffffffffp-27,
                              0x1p-26,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double x = 0x1p-30; x < 0x1p1000; x *= 1.0137) xs.push_back(x);
    for (double x = 0; x < 15; x += 0.000999) xs.push_back(x);
    for (const double x : xs) {
        for (const double v : {x, -x}) {
            SCOPED_TRACE(::testing::Message() << std::hexfloat << v);
            const SineCosine sc = SinCos(v);
            if (std::isnan(v) || std::isinf(v)) {
                ASSERT_TRUE(std::isnan(sc.sin) && std::isnan(sc.cos));
                continue;
            }
            ASSERT_EQ(bits(sc.sin), bits(Sin(v)));
            ASSERT_EQ(bits(sc.cos), bits(Cos(v)));
        }
    }
}

// The bits of all three over the same sweep and over the core's own range of
// angles, pinned: any machine, compiler or build whose arithmetic differs
// (a contracted multiply-add, say) fails here first.
TEST(ExactMaths, SameBitsOnEveryMachine) {
    StateHash h;
    for (double x = 0x1p-30; x < 0x1p1000; x *= 1.0137) {
        h.Add(Sin(x));
        h.Add(Cos(x));
        h.Add(Atan(x));
    }
    for (double x = -8; x < 15; x += 0.000999) {
        h.Add(Sin(x));
        h.Add(Cos(x));
        h.Add(Atan(x));
    }
    EXPECT_EQ(h.value(), 0xfa1f67c0856cda7aULL) << std::hex << "the bits hash to 0x" << h.value();
}

}  // namespace
}  // namespace Kornbel::testing
