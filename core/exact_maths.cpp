// Sine and cosine: the argument, taken positive, is reduced to r = |x| - n pi/2
// with |r| <= pi/4 (about), carried as a double-double hi + lo; quadrant n mod
// 4 picks the kernel and the sign. Up to 2^20 the reduction is Cody and Waite's
// with pi/2 in four parts, the first three of 33 bits so that n times each is
// exact; beyond, Payne and Hanek's: the argument's integer significand times a
// 224-bit window of the bits of 2/pi, in integers, gives n mod 4 and the
// fraction to some 2^-130. Either way r keeps at least 60 correct bits beyond
// its last, also for the doubles closest to a multiple of pi/2.
//
// The kernels are minimax polynomials (Sollya's fpminimax, relative error below
// 2^-62): sin r = hi + (hi^3 S(hi^2) + lo (1 - hi^2/2)) and cos r = (1 - hi^2/2)
// + (rounding error of that + hi^4 C(hi^2) - hi lo), with hi^2 exact as a
// Dekker product. The large first term is added last, once; the rest, at most
// a tenth of it, is within a few of its own ulps, so the result is within 0.5
// ulp plus a fraction of one (measured: docs/benchmarks.md).
//
// Arc tangent: atan x = atan c + atan u, u = (x - c) / (1 + c x), with the
// breakpoints c = 1/2, 1 and 3/2 and u = -1/x (c = infinity, atan c = pi/2)
// above 39/16, so that |u| <= 7/16 (Cody and Waite's scheme). u is a
// double-double (x - c is exact, the product and the quotient are Dekker's),
// atan c = hi + lo, and atan c + u is summed exactly before the small terms.
#include "exact_maths.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "exact_maths_constants.h"

namespace Kornbel {

namespace {

using namespace exact_maths;

// hi + lo, |lo| at most about an ulp of hi.
struct DoubleDouble {
    double hi, lo;
};

// a + b exactly (Knuth's two-sum).
DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    return {s, (a - (s - b_part)) + (b - b_part)};
}

// a as two halves of 26 bits or less (Veltkamp), for |a| < 2^995.
DoubleDouble Split(double a) {
    const double c = 0x1.0000002p27 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a b exactly (Dekker's product), for |a|, |b| < 2^995 and no underflow.
DoubleDouble TwoProduct(double a, double b) {
    const double p = a * b;
    const DoubleDouble x = Split(a);
    const DoubleDouble y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// c[0] + c[1] z + ... by Horner's rule.
template <std::size_t N>
double Polynomial(const double (&c)[N], double z) {
    double p = c[N - 1];
    for (std::size_t k = N - 1; k-- > 0;) p = c[k] + z * p;
    return p;
}

// 2^k for -1022 <= k <= 1023.
double PowerOfTwo(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52);
}

// a = quadrant pi/2 + hi + lo, modulo 2 pi.
struct Reduced {
    unsigned quadrant;
    double hi, lo;
};

// Below this no reduction: pi/4 rounded to a double.
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
// Cody and Waite's reduction up to here: n < 2^20 keeps n kHalfPi1..3 exact.
constexpr double kCodyWaiteLimit = 0x1p20;

Reduced CodyWaite(double a) {
    // Round to the nearest integer: adding 1.5 2^52 leaves no fraction bits.
    const double n = (a * kTwoOverPi + 0x1.8p52) - 0x1.8p52;
    const double r = a - n * kHalfPi1;  // exact: a and n kHalfPi1 lie within a factor 2
    const DoubleDouble s1 = TwoSum(r, -(n * kHalfPi2));
    const DoubleDouble s2 = TwoSum(s1.hi, -(n * kHalfPi3));
    const DoubleDouble sum = TwoSum(s2.hi, (s1.lo + s2.lo) - n * kHalfPi4);
    return {static_cast<unsigned>(n) & 3u, sum.hi, sum.lo};
}

// 32-bit limbs of a significand times the window of 2/pi: its 277 bits and
// zeros above, so that BitsAt may read two limbs beyond the highest bit.
constexpr std::size_t kLimbs = 11;

// The 64 bits of `limbs` (32 bits each, least significant first) from bit `at` up.
std::uint64_t BitsAt(const std::uint64_t (&limbs)[kLimbs], int at) {
    const auto word = static_cast<std::size_t>(at / 32);
    const int shift = at % 32;
    const std::uint64_t low = limbs[word] | limbs[word + 1] << 32;
    if (shift == 0) return low;
    return low >> shift | limbs[word + 2] << (64 - shift);
}

Reduced PayneHanek(double a) {
    // a = m 2^e with m an integer below 2^53, e >= -32 here.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int e = static_cast<int>(bits >> 52) - 1075;
    // Bits of 2/pi of words before k0 give a m 2/pi a multiple of 4 only.
    const int k0 = e >= 2 ? (e - 2) / 32 : 0;
    constexpr int kWords = 7;
    // m times the window kTwoOverPiBits[k0 .. k0 + 6], in 32-bit limbs.
    std::uint64_t limbs[kLimbs] = {};
    const std::uint64_t m_low = m & 0xffffffffu;
    const std::uint64_t m_high = m >> 32;
    for (int j = 0; j < kWords; ++j) {
        const std::uint64_t w = kTwoOverPiBits[k0 + j];
        const auto at = static_cast<std::size_t>(kWords - 1 - j);
        const std::uint64_t low = w * m_low;
        const std::uint64_t high = w * m_high;
        limbs[at] += low & 0xffffffffu;
        limbs[at + 1] += (low >> 32) + (high & 0xffffffffu);
        limbs[at + 2] += high >> 32;
    }
    for (std::size_t k = 0; k + 1 < kLimbs; ++k) {
        limbs[k + 1] += limbs[k] >> 32;
        limbs[k] &= 0xffffffffu;
    }
    // The product is a 2/pi / 2^point: bits from `point` up are the quadrants.
    const int point = 32 * (k0 + kWords) - e;
    unsigned quadrant = static_cast<unsigned>(BitsAt(limbs, point)) & 3u;
    std::uint64_t f_high = BitsAt(limbs, point - 64);
    std::uint64_t f_low = BitsAt(limbs, point - 128);
    // A fraction of a half or more counts to the next quadrant, less one.
    const bool negative = (f_high >> 63) != 0;
    if (negative) {
        ++quadrant;
        f_low = ~f_low + 1;
        f_high = ~f_high + (f_low == 0 ? 1 : 0);
    }
    // The fraction, below 1/2, as a double-double from its leading 106 bits.
    if (f_high == 0 && f_low == 0) return {quadrant & 3u, 0, 0};
    const int shift = f_high != 0 ? std::countl_zero(f_high) : 64 + std::countl_zero(f_low);
    if (shift >= 64) {
        f_high = f_low << (shift - 64);
        f_low = 0;
    } else if (shift > 0) {
        f_high = f_high << shift | f_low >> (64 - shift);
        f_low <<= shift;
    }
    const auto top = static_cast<double>(f_high >> 11);
    const auto next = static_cast<double>((f_high & 0x7ffu) << 42 | f_low >> 22);
    const double f_hi = top * PowerOfTwo(-53 - shift);
    const double f_lo = next * PowerOfTwo(-106 - shift);
    // r = f pi/2.
    const DoubleDouble p = TwoProduct(f_hi, kHalfPiHi);
    const DoubleDouble r = TwoSum(p.hi, p.lo + (f_hi * kHalfPiLo + f_lo * kHalfPiHi));
    if (negative) return {quadrant & 3u, -r.hi, -r.lo};
    return {quadrant & 3u, r.hi, r.lo};
}

// For finite a >= 0.
Reduced Reduce(double a) {
    if (a <= kQuarterPi) return {0, a, 0};
    if (a < kCodyWaiteLimit) return CodyWaite(a);
    return PayneHanek(a);
}

// sin(hi + lo) for |hi + lo| <= pi/4 about.
double SinKernel(double hi, double lo) {
    const double z = hi * hi;
    return hi + ((hi * z) * Polynomial(kSin, z) + lo * (1 - 0.5 * z));
}

// cos(hi + lo) for |hi + lo| <= pi/4 about.
double CosKernel(double hi, double lo) {
    const DoubleDouble z = TwoProduct(hi, hi);
    const double half = 0.5 * z.hi;
    const double w = 1 - half;
    const double w_error = (1 - w) - half;  // exact
    return w + (w_error + ((z.hi * z.hi) * Polynomial(kCos, z.hi) - (0.5 * z.lo + hi * lo)));
}

// Sine below this is its argument, correctly rounded; so is the arc tangent
// below kTinyAtan, and the cosine below kTinyCos is 1.
constexpr double kTinySin = 0x1p-26;
constexpr double kTinyAtan = 0x1p-27;
constexpr double kTinyCos = 0x1p-27;

// The arc tangent's breakpoints between intervals, and the argument from which
// it is pi/2 rounded.
constexpr double kAtanFirst = 7.0 / 16, kAtanSecond = 11.0 / 16, kAtanThird = 19.0 / 16,
                 kAtanFourth = 39.0 / 16, kAtanFlat = 0x1p54;

// num / (den.hi + den.lo) as a double-double, den.hi > 0.
DoubleDouble Divide(double num, DoubleDouble den) {
    const double q = num / den.hi;
    const DoubleDouble p = TwoProduct(q, den.hi);
    const double remainder = ((num - p.hi) - p.lo) - q * den.lo;
    return {q, remainder / den.hi};
}

// atan a for kAtanFirst <= a < kAtanFlat.
double AtanReduced(double a) {
    DoubleDouble base, u;
    if (a < kAtanSecond) {
        base = {kAtanHalfHi, kAtanHalfLo};
        u = Divide(a - 0.5, TwoSum(1, 0.5 * a));
    } else if (a < kAtanThird) {
        base = {kAtanOneHi, kAtanOneLo};
        u = Divide(a - 1, TwoSum(1, a));
    } else if (a < kAtanFourth) {
        base = {kAtanThreeHalvesHi, kAtanThreeHalvesLo};
        const DoubleDouble c_a = TwoSum(a, 0.5 * a);  // 3a/2 exactly
        const DoubleDouble den = TwoSum(1, c_a.hi);
        u = Divide(a - 1.5, {den.hi, den.lo + c_a.lo});
    } else {
        base = {kHalfPiHi, kHalfPiLo};
        const DoubleDouble q = Divide(1, {a, 0});
        u = {-q.hi, -q.lo};
    }
    const double z = u.hi * u.hi;
    const DoubleDouble sum = TwoSum(base.hi, u.hi);
    return sum.hi + (sum.lo + (base.lo + (u.lo + (u.hi * z) * Polynomial(kAtan, z))));
}

}  // namespace

double Sin(double x) {
    if (!(x - x == 0)) return x - x;  // NaN for an infinity or a NaN
    const bool negative = x < 0;
    const double a = negative ? -x : x;
    if (a < kTinySin) return x;
    const Reduced r = Reduce(a);
    double s = 0;
    switch (r.quadrant) {
        case 0:
            s = SinKernel(r.hi, r.lo);
            break;
        case 1:
            s = CosKernel(r.hi, r.lo);
            break;
        case 2:
            s = -SinKernel(r.hi, r.lo);
            break;
        default:
            s = -CosKernel(r.hi, r.lo);
            break;
    }
    return negative ? -s : s;
}

double Cos(double x) {
    if (!(x - x == 0)) return x - x;
    const double a = x < 0 ? -x : x;
    if (a < kTinyCos) return 1;
    const Reduced r = Reduce(a);
    switch (r.quadrant) {
        case 0:
            return CosKernel(r.hi, r.lo);
        case 1:
            return -SinKernel(r.hi, r.lo);
        case 2:
            return -CosKernel(r.hi, r.lo);
        default:
            return SinKernel(r.hi, r.lo);
    }
}

SineCosine SinCos(double x) {
    if (!(x - x == 0)) return {x - x, x - x};
    const bool negative = x < 0;
    const double a = negative ? -x : x;
    if (a < kTinyCos) return {x, 1};  // kTinyCos < kTinySin
    const Reduced r = Reduce(a);
    const double sk = SinKernel(r.hi, r.lo);
    const double ck = CosKernel(r.hi, r.lo);
    double s = 0;
    double c = 0;
    switch (r.quadrant) {
        case 0:
            s = sk;
            c = ck;
            break;
        case 1:
            s = ck;
            c = -sk;
            break;
        case 2:
            s = -sk;
            c = -ck;
            break;
        default:
            s = -ck;
            c = sk;
            break;
    }
    if (a < kTinySin) return {x, c};
    return {negative ? -s : s, c};
}

double Atan(double x) {
    if (x != x) return x + x;
    const bool negative = x < 0;
    const double a = negative ? -x : x;
    double t = 0;
    if (a < kTinyAtan) {
        return x;
    } else if (a < kAtanFirst) {
        const double z = a * a;
        t = a + (a * z) * Polynomial(kAtan, z);
    } else if (a < kAtanFlat) {
        t = AtanReduced(a);
    } else {
        t = kHalfPiHi;
    }
    return negative ? -t : t;
}

}  // namespace Kornbel
