// The damped linear oscillator m x'' = -k x - c x' + f, solved in closed
// form (underdamped). x is the overlap of a contact or the stretch of a bond.
#pragma once

namespace Kornbel::Validation {

struct Oscillator {
    double mass;       // mass, or reduced mass of a pair
    double stiffness;  // k, force / length
    double damping;    // c, force s / length
    double load = 0;   // constant force f along x, e.g. the weight

    double NaturalFrequency() const;  // omega0 = sqrt(k / m), rad / s
    double DampingRatio() const;      // zeta = c / (2 sqrt(k m))
    double DampedFrequency() const;   // omega0 sqrt(1 - zeta^2), rad / s
    // The same frequency as semi-implicit Euler with step dt renders it: the
    // phase per step of the eigenvalues of one step's linear map, over dt.
    double SteppedFrequency(double dt) const;
    // The damping ratio the same steps render: from the eigenvalues' modulus
    // sqrt(1 - 2 zeta h) per step, the decrement per period.
    double SteppedDampingRatio(double dt) const;

    // x(t) and x'(t) from x(0) = x0, x'(0) = v0.
    double Position(double t, double x0, double v0) const;
    double Velocity(double t, double x0, double v0) const;
};

// A contact entered at overlap x0 >= 0 with closing speed v0 > 0: the time
// until the overlap is back to zero and the speed at that moment.
struct ContactOutcome {
    double duration;    // s
    double exit_speed;  // length / s, positive when separating
};
ContactOutcome SolveContact(const Oscillator& oscillator, double x0, double v0);

// The largest overlap the same contact reaches.
double MaxOverlap(const Oscillator& oscillator, double x0, double v0);

// The textbook restitution coefficient and contact duration without load:
// e = exp(-zeta pi / sqrt(1 - zeta^2)), t_c = pi / omega_d.
double TextbookRestitution(const Oscillator& oscillator);
double TextbookDuration(const Oscillator& oscillator);

}  // namespace Kornbel::Validation
