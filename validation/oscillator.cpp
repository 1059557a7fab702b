#include "oscillator.h"

#include <cmath>
#include <complex>

namespace Kornbel::Validation {

namespace {

constexpr double kPiExact = 3.14159265358979323846;

// First t in (0, half a damped period] where g changes sign from positive,
// found on a fine grid and refined by bisection.
template <typename F>
double FirstDownCrossing(const Oscillator& o, F g) {
    const double horizon = 2 * kPiExact / o.DampedFrequency();
    const int samples = 20000;
    double lo = 0;
    for (int k = 1; k <= samples; ++k) {
        const double t = horizon * k / samples;
        if (g(t) <= 0) {
            double hi = t;
            for (int it = 0; it < 200 && hi - lo > 1e-15 * hi; ++it) {
                const double mid = 0.5 * (lo + hi);
                (g(mid) > 0 ? lo : hi) = mid;
            }
            return 0.5 * (lo + hi);
        }
        lo = t;
    }
    return horizon;
}

}  // namespace

double Oscillator::NaturalFrequency() const { return std::sqrt(stiffness / mass); }

double Oscillator::DampingRatio() const { return damping / (2 * std::sqrt(stiffness * mass)); }

double Oscillator::DampedFrequency() const {
    const double zeta = DampingRatio();
    return NaturalFrequency() * std::sqrt(1 - zeta * zeta);
}

// One step: v' = v + dt (-k x - c v) / m, x' = x + dt v'. Its matrix has
// trace 2 - h^2 - 2 zeta h and determinant 1 - 2 zeta h, h = omega0 dt.
double Oscillator::SteppedFrequency(double dt) const {
    const double h = NaturalFrequency() * dt;
    const double zeta = DampingRatio();
    const double trace = 2 - h * h - 2 * zeta * h;
    const double det = 1 - 2 * zeta * h;
    const std::complex<double> root = std::sqrt(std::complex<double>(trace * trace - 4 * det));
    return std::arg((trace + root) / 2.0) / dt;
}

double Oscillator::SteppedDampingRatio(double dt) const {
    const double h = NaturalFrequency() * dt;
    const double steps_per_period = 2 * kPiExact / (SteppedFrequency(dt) * dt);
    // Logarithmic decrement per period, delta = 2 pi zeta / sqrt(1 - zeta^2).
    const double delta = -0.5 * std::log(1 - 2 * DampingRatio() * h) * steps_per_period;
    return delta / std::sqrt(4 * kPiExact * kPiExact + delta * delta);
}

// With y = x - f / k: y = exp(-a t) (A cos wd t + B sin wd t), a = zeta omega0.
double Oscillator::Position(double t, double x0, double v0) const {
    const double rest = load / stiffness;
    const double a = DampingRatio() * NaturalFrequency();
    const double wd = DampedFrequency();
    const double big_a = x0 - rest;
    const double big_b = (v0 + a * big_a) / wd;
    return rest + std::exp(-a * t) * (big_a * std::cos(wd * t) + big_b * std::sin(wd * t));
}

double Oscillator::Velocity(double t, double x0, double v0) const {
    const double rest = load / stiffness;
    const double a = DampingRatio() * NaturalFrequency();
    const double wd = DampedFrequency();
    const double big_a = x0 - rest;
    const double big_b = (v0 + a * big_a) / wd;
    return std::exp(-a * t) * ((big_b * wd - a * big_a) * std::cos(wd * t) -
                               (big_a * wd + a * big_b) * std::sin(wd * t));
}

ContactOutcome SolveContact(const Oscillator& o, double x0, double v0) {
    const double t = FirstDownCrossing(o, [&](double s) { return o.Position(s, x0, v0); });
    return {t, -o.Velocity(t, x0, v0)};
}

double MaxOverlap(const Oscillator& o, double x0, double v0) {
    const double t = FirstDownCrossing(o, [&](double s) { return o.Velocity(s, x0, v0); });
    return o.Position(t, x0, v0);
}

double TextbookRestitution(const Oscillator& o) {
    const double zeta = o.DampingRatio();
    return std::exp(-zeta * kPiExact / std::sqrt(1 - zeta * zeta));
}

double TextbookDuration(const Oscillator& o) { return kPiExact / o.DampedFrequency(); }

}  // namespace Kornbel::Validation
