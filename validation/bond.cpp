// Two discs of one kind that touch bond. Their separation settles where the
// bond's pull balances the contact's push, and oscillates about it.
#include <cmath>
#include <vector>

#include "cases.h"
#include "oscillator.h"
#include "scene.h"

namespace Kornbel::Validation {

namespace {

constexpr double kRunTime = 10;  // s; the oscillation decays as exp(-2.2 t)

}  // namespace

void RunBond(Report& report) {
    // Centres exactly 2 r apart (just not touching) and closing slowly, so
    // the contact's history starts at zero overlap; no walls, both discs
    // fall alike and only the separation along x matters.
    Scene scene;
    const double approach = 0.01;  // length/s
    Element& a = scene.PlaceDisc(0, -kDiscRadius, 0, approach / 2, 0, 0, 0);
    Element& b = scene.PlaceDisc(1, kDiscRadius, 0, -approach / 2, 0, 0, 0);
    const double m = a.m;
    const int glue = scene.store().glue_start();

    Series separation{"bond/separation", {}, {}};
    std::vector<double> d;
    const int steps = static_cast<int>(kRunTime / kTimeStep);
    for (int n = 1; n <= steps; ++n) {
        scene.Step();
        d.push_back(b.x - a.x);
        if (n * kTimeStep <= 2.0) {
            separation.x.push_back(n * kTimeStep);
            separation.y.push_back(b.x - a.x);
        }
    }
    report.Add(std::move(separation));

    // Bond: zero-length spring kg between anchors 0.7 r from each centre on
    // the line of centres, length d - 2 (0.7 r). Contact: kn (2 r - d).
    const double kn = kParticleContact.kn, kg = kGlueStiffness;
    const double anchors = 2 * kAnchorFactor * kDiscRadius;
    const double d_eq = (kn * 2 * kDiscRadius + kg * anchors) / (kn + kg);
    report.Add(Row{"bond", "equilibrium centre distance", "length", d_eq, d.back(),
                   Check::kRelative, 1e-9, 0,
                   "kg (d - 1.4 r) = kn (2 r - d): (2 r kn + 1.4 r kg) / (kn + kg)"});

    // Along the bond: (m/2) x'' = -(kn + kg) x - cn x'.
    const Oscillator along{m / 2, kn + kg, kParticleContact.cn, 0};
    const double frequency = along.DampedFrequency() / (2 * 3.14159265358979323846);
    report.Note("bond/d_eq", d_eq);
    report.Note("bond/zeta", along.DampingRatio());
    report.Note("bond/omega_d", along.DampedFrequency());
    // Zero crossings of d - d_eq, interpolated, are half a damped period apart.
    std::vector<double> crossings;
    for (std::size_t k = 1; k < d.size() && crossings.size() < 7; ++k) {
        const double before = d[k - 1] - d_eq, now = d[k] - d_eq;
        if ((before < 0) != (now < 0)) {
            crossings.push_back((static_cast<double>(k) + before / (before - now)) * kTimeStep);
        }
    }
    const double measured =
        (static_cast<double>(crossings.size()) - 1) / (2 * (crossings.back() - crossings.front()));
    // Semi-implicit Euler renders the frequency a little high; its own value
    // follows from one step's eigenvalues. Crossings are read to a small
    // fraction of a step over three periods.
    const double stepped = along.SteppedFrequency(kTimeStep) / (2 * 3.14159265358979323846);
    report.Add(Row{"bond", "frequency along the bond, continuous", "Hz", frequency, measured,
                   Check::kRelative, 1e-3, stepped / frequency - 1,
                   "omega_d / 2 pi of (m/2) x'' = -(kn + kg) x - cn x'; offset: the integrator's"});

    // Damping from the decrement between two extremes a period apart, each
    // read from a parabola through the three samples around it.
    {
        auto extreme = [&](double from, double to) {
            std::size_t best = 0;
            for (std::size_t k = 1; k + 1 < d.size(); ++k) {
                const double t = static_cast<double>(k + 1) * kTimeStep;
                if (t > from && t < to &&
                    (best == 0 || std::fabs(d[k] - d_eq) > std::fabs(d[best] - d_eq))) {
                    best = k;
                }
            }
            const double y0 = d[best - 1] - d_eq, y1 = d[best] - d_eq, y2 = d[best + 1] - d_eq;
            return y1 - (y0 - y2) * (y0 - y2) / (8 * (y0 - 2 * y1 + y2));
        };
        const double first = extreme(crossings[0], crossings[1]);
        const double later = extreme(crossings[2], crossings[3]);
        const double delta = std::log(first / later);
        const double zeta =
            delta / std::sqrt(4 * 3.14159265358979323846 * 3.14159265358979323846 + delta * delta);
        report.Add(Row{
            "bond", "damping ratio along the bond, continuous", "-", along.DampingRatio(), zeta,
            Check::kRelative, 1e-3, along.SteppedDampingRatio(kTimeStep) / along.DampingRatio() - 1,
            "cn / (2 sqrt((kn + kg) m/2)); offset: the integrator's, from its eigenvalues"});
    }

    // Departure: the bond's moment uses the arm r, not the 0.7 r at which the
    // anchor sits. Turn disc a by a small angle and read the step's torque.
    {
        const double twist = 0.01;  // rad
        const Element& bond = scene[glue];
        const double pull = kg * bond.r;
        const double ux = bond.glue_nx, uy = bond.glue_ny;
        a.theta += twist;
        const double phi = a.theta + bond.glue_angle_a;
        scene.Step();
        const double arm = kAnchorFactor * kDiscRadius;
        const double moment = arm * (std::cos(phi) * pull * uy - std::sin(phi) * pull * ux);
        report.Add(Row{"bond", "moment on a disc turned by 0.01 rad", "force length", moment,
                       a.torque, Check::kRelative, 1e-6, 1 / kAnchorFactor - 1,
                       "departure: pull kg L at the anchor 0.7 r; the core uses the arm r"});
    }
}

}  // namespace Kornbel::Validation
