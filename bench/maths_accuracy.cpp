// The largest error of the core's Sin, Cos and Atan, in ulps of the exact
// value, over 2^20 arguments of each range against MPFR at 256 bits; beside
// it the same for the platform's sin, cos and atan. Prints one JSON object
// per range for scripts/bench_report.py.
//   kornbel_maths_accuracy [LOG2_ARGUMENTS]   (20 unless given)
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/exact_maths.h"

namespace {

constexpr mpfr_prec_t kPrecision = 256;

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Function {
    const char* name;
    double (*ours)(double);
    double (*platform)(double);
    MpfrFunction exact;
};

struct Range {
    const char* name;
    const char* function;  // the function it is for
    bool core;             // a range of the core's own arguments
    std::function<double(std::mt19937_64&)> draw;
};

// Errors of one routine over a range.
struct Errors {
    double largest_ulps = 0;
    double worst_argument = 0;
    long long not_nearest = 0;  // results other than the correctly rounded one
};

// |y - exact| in ulps of exact.
double UlpsOff(double y, const mpfr_t exact, mpfr_t scratch) {
    if (mpfr_zero_p(exact)) return y == 0 ? 0 : INFINITY;
    mpfr_set_d(scratch, y, MPFR_RNDN);
    mpfr_sub(scratch, scratch, exact, MPFR_RNDN);
    // exact lies in [2^(e-1), 2^e): one ulp is 2^(e-53).
    mpfr_mul_2si(scratch, scratch, 53 - mpfr_get_exp(exact), MPFR_RNDN);
    return std::fabs(mpfr_get_d(scratch, MPFR_RNDN));
}

double Uniform(std::mt19937_64& rng, double low, double high) {
    const double u = static_cast<double>(rng() >> 11) * 0x1p-53;
    return low + (high - low) * u;
}

// |x| with a uniform exponent between 2^low and 2^high and a random sign.
double LogUniform(std::mt19937_64& rng, double low, double high) {
    const double magnitude = std::exp2(Uniform(rng, low, high));
    return (rng() & 1) != 0 ? -magnitude : magnitude;
}

void Measure(const Function& f, const Range& range, int arguments) {
    std::mt19937_64 rng(20260214);
    mpfr_t x, exact, scratch;
    mpfr_inits2(kPrecision, x, exact, scratch, static_cast<mpfr_ptr>(nullptr));
    Errors ours, platform;
    const auto note = [&](Errors& e, double argument, double y) {
        const double off = UlpsOff(y, exact, scratch);
        if (off > e.largest_ulps) {
            e.largest_ulps = off;
            e.worst_argument = argument;
        }
        if (y != mpfr_get_d(exact, MPFR_RNDN)) ++e.not_nearest;
    };
    for (int k = 0; k < arguments; ++k) {
        const double argument = range.draw(rng);
        mpfr_set_d(x, argument, MPFR_RNDN);
        f.exact(exact, x, MPFR_RNDN);
        note(ours, argument, f.ours(argument));
        note(platform, argument, f.platform(argument));
    }
    mpfr_clears(x, exact, scratch, static_cast<mpfr_ptr>(nullptr));
    std::printf(
        "{\"function\": \"%s\", \"range\": \"%s\", \"core\": %s, \"arguments\": %d, "
        "\"largest_ulps\": %.4f, \"worst_argument\": %.17g, \"not_nearest\": %lld, "
        "\"platform_largest_ulps\": %.4f, \"platform_not_nearest\": %lld}\n",
        f.name, range.name, range.core ? "true" : "false", arguments, ours.largest_ulps,
        ours.worst_argument, ours.not_nearest, platform.largest_ulps, platform.not_nearest);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int log2_arguments = argc > 1 ? std::atoi(argv[1]) : 20;
    if (argc > 2 || log2_arguments < 0 || log2_arguments > 30) {
        std::fprintf(stderr, "usage: kornbel_maths_accuracy [LOG2_ARGUMENTS, 0 to 30]\n");
        return 2;
    }
    const int arguments = 1 << log2_arguments;
    const double pi = 3.14159265358979323846;
    const std::vector<Function> functions = {
        {"Sin", Kornbel::Sin, [](double x) { return std::sin(x); }, mpfr_sin},
        {"Cos", Kornbel::Cos, [](double x) { return std::cos(x); }, mpfr_cos},
        {"Atan", Kornbel::Atan, [](double x) { return std::atan(x); }, mpfr_atan},
    };
    // The core's arguments: a wall's angle in [0, 2 pi); a bond anchor's,
    // theta + anchor angle, in (-5 pi/2, 9 pi/2); a bond's direction ny / nx,
    // the tangent of any angle. Then the rest of each reduction's range.
    const std::vector<Range> ranges = {
        {"(-5pi/2, 9pi/2)", "SinCos", true,
         [=](auto& r) { return Uniform(r, -2.5 * pi, 4.5 * pi); }},
        {"[0, 2pi)", "SinCos", true, [=](auto& r) { return Uniform(r, 0, 2 * pi); }},
        {"[-pi/4, pi/4]", "SinCos", false, [=](auto& r) { return Uniform(r, -pi / 4, pi / 4); }},
        {"[-2^20, 2^20]", "SinCos", false, [](auto& r) { return Uniform(r, -0x1p20, 0x1p20); }},
        {"+-2^20 to 2^1023", "SinCos", false, [](auto& r) { return LogUniform(r, 20, 1023); }},
        {"tan of (-pi/2, pi/2)", "Atan", true,
         [=](auto& r) { return std::tan(Uniform(r, -pi / 2, pi / 2)); }},
        {"+-2^-30 to 2^60", "Atan", false, [](auto& r) { return LogUniform(r, -30, 60); }},
    };
    for (const Function& f : functions) {
        const bool atan = std::string(f.name) == "Atan";
        for (const Range& range : ranges) {
            if ((std::string(range.function) == "Atan") == atan) Measure(f, range, arguments);
        }
    }
    return 0;
}
