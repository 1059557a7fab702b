// A disc launched sliding along the floor without spin: friction slows the
// centre and spins the disc up until it rolls.
#include <cmath>
#include <string>
#include <vector>

#include "cases.h"
#include "scene.h"

namespace Kornbel::Validation {

namespace {

constexpr double kSettleTime = 40;  // s; the floor contact's bounce decays as exp(-0.22 t)
constexpr double kRunTime = 20;     // s after the launch

struct Slide {
    double m, inertia;
    std::vector<double> t, vx, rim;  // rim: -r omega, equal to vx when rolling
    std::vector<double> slip;        // vx + r omega, the contact point's speed
};

Slide Launch(double v0) {
    Scene scene;
    scene.PlaceFloor();
    Element& disc = scene.PlaceDisc(0, 0, Scene::TouchingFloorY());
    for (int n = 0; n < static_cast<int>(kSettleTime / kTimeStep); ++n) scene.Step();
    disc.vx = v0;
    disc.omega = 0;

    Slide slide{disc.m, disc.inertia, {}, {}, {}, {}};
    auto record = [&](double t) {
        slide.t.push_back(t);
        slide.vx.push_back(disc.vx);
        slide.rim.push_back(-disc.r * disc.omega);
        slide.slip.push_back(disc.vx + disc.r * disc.omega);
    };
    record(0);
    const int steps = static_cast<int>(kRunTime / kTimeStep);
    for (int n = 1; n <= steps; ++n) {
        scene.Step();
        record(n * kTimeStep);
    }
    return slide;
}

// First time the slip falls to zero, interpolated between steps.
double FirstStop(const Slide& s) {
    for (std::size_t k = 1; k < s.slip.size(); ++k) {
        if (s.slip[k] <= 0) {
            return s.t[k - 1] + kTimeStep * s.slip[k - 1] / (s.slip[k - 1] - s.slip[k]);
        }
    }
    return s.t.back();
}

void AddCurves(Report& report, const Slide& s, const std::string& name) {
    Series vx{"rolling/" + name + "_vx", {}, {}}, rim{"rolling/" + name + "_rim", {}, {}};
    for (std::size_t k = 0; k < s.t.size() && s.t[k] <= 6.0; k += 2) {
        vx.x.push_back(s.t[k]);
        vx.y.push_back(s.vx[k]);
        rim.x.push_back(s.t[k]);
        rim.y.push_back(s.rim[k]);
    }
    report.Add(std::move(vx));
    report.Add(std::move(rim));
}

}  // namespace

void RunRolling(Report& report) {
    const double mu = kWallContact.mu;
    const double r = kDiscRadius;

    // Fast enough that the dashpot alone exceeds the cap at the start
    // (cs v0 > mu m g) and that the spring keeps it there until rolling.
    const double v0 = 80;
    const Slide fast = Launch(v0);
    const double m = fast.m, inertia = fast.inertia;
    const double shape = inertia / (m * r * r);  // 1/8 here; a uniform disc has 1/2
    report.Note("rolling/inertia_ratio", shape);
    report.Note("rolling/v0_fast", v0);

    // Sliding: friction mu m g at the rim. Centre: a = mu g. Spin: alpha =
    // mu m g r / I. Slip closes at mu g (1 + m r^2 / I).
    const double decel = mu * kGravity;
    const double spin_up = mu * m * kGravity * r / inertia;
    const double closing = decel * (1 + 1 / shape);
    const double t_roll = v0 / closing;
    const std::size_t probe = static_cast<std::size_t>(0.5 * t_roll / kTimeStep);
    const double t_probe = fast.t[probe];
    report.Add(Row{"rolling", "deceleration while sliding (v0 = 80)", "length/s^2", decel,
                   (v0 - fast.vx[probe]) / t_probe, Check::kRelative, 1e-3, 0,
                   "mu g: Coulomb friction mu m g at the rim"});
    report.Add(Row{"rolling", "angular acceleration while sliding", "rad/s^2", spin_up,
                   fast.rim[probe] / (r * t_probe), Check::kRelative, 1e-3, 0,
                   "mu m g r / I with this disc's I = 20 pi r^4 / 2"});
    report.Add(Row{"rolling", "time to rolling (slip = 0)", "s", t_roll, FirstStop(fast),
                   Check::kRelative, kTimeStep / t_roll, 0, "v0 / (mu g (1 + m r^2 / I))"});

    // Departure: the stored tangential spring, ks times the slip so far, is
    // never cut back to the cap, so the cap holds past rolling until
    // ks s(t) + cs u(t) falls to mu m g, with u = v0 - closing t, s = its integral.
    {
        const double ks = kWallContact.ks, cs = kWallContact.cs, cap = mu * m * kGravity;
        // -ks c t^2 / 2 + (ks v0 - cs c) t + cs v0 - cap = 0, later root.
        const double qa = -ks * closing / 2, qb = ks * v0 - cs * closing, qc = cs * v0 - cap;
        const double t_release = (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
        const double slip_release = v0 - closing * t_release;
        double measured = 0;
        for (std::size_t k = 1; k < fast.slip.size(); ++k) {
            const double rate = (fast.slip[k] - fast.slip[k - 1]) / kTimeStep;
            if (fast.t[k] > t_roll && std::fabs(rate + closing) > 1e-3 * closing) {
                measured = fast.slip[k - 1];
                break;
            }
        }
        report.Add(Row{"rolling", "slip when friction leaves the cap (textbook: 0)", "length/s",
                       slip_release, measured, Check::kRelative,
                       closing * kTimeStep / std::fabs(slip_release), 0,
                       "departure: cap holds while ks s + cs u >= mu m g; u at the later root"});
    }

    // Angular momentum about the contact line, m r v - I omega, is kept by
    // any rim force: rolling at v0 / (1 + I / (m r^2)).
    const double v_roll = v0 / (1 + shape);
    report.Note("rolling/v_roll_uniform", v0 / (1 + 0.5));
    report.Add(Row{"rolling", "rolling speed (uniform disc: 53.33)", "length/s", v_roll,
                   fast.vx.back(), Check::kRelative, 1e-6, 0,
                   "v0 / (1 + I / (m r^2)) = 8/9 v0 for I = m r^2 / 8"});
    AddCurves(report, fast, "fast");

    // Departure: below mu m g / cs = 44 length/s the cap is never reached.
    // Slip then stops through the tangential spring and dashpot on the
    // effective mass m / (1 + m r^2 / I): slip speed zero at
    // atan(sqrt(1 - zeta^2) / zeta) / omega_d, not at v0 / (mu g (1 + m r^2 / I)).
    {
        const double v_slow = 20;
        const Slide slow = Launch(v_slow);
        const double m_eff = m / (1 + 1 / shape);
        const double omega0 = std::sqrt(kWallContact.ks / m_eff);
        const double zeta = kWallContact.cs / (2 * std::sqrt(kWallContact.ks * m_eff));
        const double omega_d = omega0 * std::sqrt(1 - zeta * zeta);
        const double t_model = std::atan2(std::sqrt(1 - zeta * zeta), zeta) / omega_d;
        const double t_coulomb = v_slow / closing;
        report.Note("rolling/v0_slow", v_slow);
        report.Add(Row{"rolling", "v0 = 20: time to rolling, cap never reached", "s", t_coulomb,
                       FirstStop(slow), Check::kRelative, kTimeStep / t_model,
                       t_model / t_coulomb - 1,
                       "departure: viscous slip, spring ks and dashpot cs on m / (1 + m r^2 / I)"});
        report.Add(Row{"rolling", "v0 = 20: rolling speed", "length/s", v_slow / (1 + shape),
                       slow.vx.back(), Check::kRelative, 1e-6, 0,
                       "v0 / (1 + I / (m r^2)), whatever the rim force"});
        AddCurves(report, slow, "slow");
    }
}

}  // namespace Kornbel::Validation
