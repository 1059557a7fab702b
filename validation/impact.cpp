// Normal impact: a disc on the floor and two discs head on, against the
// damped linear oscillator of the contact's stiffness, damping and mass.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cases.h"
#include "oscillator.h"
#include "scene.h"

namespace Kornbel::Validation {

namespace {

// One impact as the core ran it. The overlap is known at the ends of steps,
// the velocity of a step (semi-implicit Euler) at its middle; both are
// interpolated linearly to the moments the overlap changes sign.
struct Impact {
    double v_in = 0;   // closing speed as the overlap begins
    double v_out = 0;  // separating speed as it ends
    double duration = 0;
    bool reached_line = false;  // the centre came to the wall line, where the walls stop it
    double restitution() const { return v_out / v_in; }
};

// Runs a scene until its overlap, given by `overlap`, has risen above zero
// and come back; `closing` gives the closing speed of the last step.
template <typename Overlap, typename Closing>
Impact Track(Scene& scene, Overlap overlap, Closing closing, int max_steps) {
    // Closing speed before the first step, at time -dt/2, then that of step
    // n, at time (n + 1/2) dt.
    std::vector<double> speed{closing()};
    double before = overlap();
    double start = -1, end = -1;  // in steps
    for (int n = 0; n < max_steps && (end < 0 || n < end + 2); ++n) {
        scene.Step();
        speed.push_back(closing());
        const double now = overlap();
        if (start < 0 && now > 0) start = n + before / (before - now);
        if (start >= 0 && end < 0 && now <= 0) end = n + before / (before - now);
        before = now;
    }
    auto speed_at = [&](double t) {
        const double u = std::clamp(t + 0.5, 0.0, static_cast<double>(speed.size()) - 1.001);
        const auto k = static_cast<std::size_t>(u);
        return speed[k] + (u - static_cast<double>(k)) * (speed[k + 1] - speed[k]);
    };
    Impact impact;
    if (start >= 0) impact.v_in = speed_at(start);
    if (end >= 0) {
        impact.v_out = -speed_at(end);
        impact.duration = (end - start) * kTimeStep;
    }
    return impact;
}

// A disc `gap` above touching the floor, moving down at `speed`.
Impact FloorImpact(double speed, double gap) {
    Scene scene;
    scene.PlaceFloor();
    Element& disc = scene.PlaceDisc(0, 0, Scene::TouchingFloorY() + gap, 0, -speed);
    double lowest = disc.y;
    Impact impact = Track(
        scene,
        [&] {
            lowest = std::min(lowest, disc.y);
            return Scene::TouchingFloorY() - disc.y;
        },
        [&] { return -disc.vy; }, 2000);
    impact.reached_line = lowest - Scene::FloorLineY() <= Scene::kOnTheLine;
    return impact;
}

// Two discs of different kinds on the x axis, centres 2 r + gap apart,
// closing at `speed`.
Impact HeadOnImpact(double speed, double gap) {
    Scene scene;
    const double half = kDiscRadius + gap / 2;
    Element& left = scene.PlaceDisc(0, -half, 0, speed / 2, 0);
    Element& right = scene.PlaceDisc(1, half, 0, -speed / 2, 0);
    return Track(
        scene, [&] { return 2 * kDiscRadius - (right.x - left.x); },
        [&] { return left.vx - right.vx; }, 2000);
}

// The same impacts touching anywhere within a step: the history spring then
// starts with up to one step's approach too much. Adds the least and greatest
// e and contact time over the arrival phases, against the launch speed.
void AddArrivalSpread(Report& report, const std::string& name, const std::vector<double>& speeds,
                      Impact (*run)(double speed, double gap)) {
    Series e_lo{name + "_e_lo", {}, {}}, e_hi{name + "_e_hi", {}, {}};
    Series tc_lo{name + "_tc_lo", {}, {}}, tc_hi{name + "_tc_hi", {}, {}};
    for (double v : speeds) {
        double e_min = 1e300, e_max = -1e300, tc_min = 1e300, tc_max = -1e300;
        for (double phase : {0.0, 0.2, 0.4, 0.6, 0.8, 0.95}) {
            const Impact impact = run(v, phase * v * kTimeStep);
            e_min = std::min(e_min, impact.restitution());
            e_max = std::max(e_max, impact.restitution());
            tc_min = std::min(tc_min, impact.duration);
            tc_max = std::max(tc_max, impact.duration);
        }
        for (Series* s : {&e_lo, &e_hi, &tc_lo, &tc_hi}) s->x.push_back(v);
        e_lo.y.push_back(e_min);
        e_hi.y.push_back(e_max);
        tc_lo.y.push_back(tc_min);
        tc_hi.y.push_back(tc_max);
    }
    for (Series* s : {&e_lo, &e_hi, &tc_lo, &tc_hi}) report.Add(std::move(*s));
}

// Of a sweep of impacts, the one whose measured value strays furthest from
// its closed form.
struct Worst {
    Impact impact;
    double error = -1;
    void Offer(const Impact& candidate, double relative_error) {
        if (std::fabs(relative_error) > error) {
            error = std::fabs(relative_error);
            impact = candidate;
        }
    }
};

// The disc's mass as the core gives it.
double DiscMass() {
    Scene scene;
    return scene.PlaceDisc(0, 0, 0).m;
}

// Lowest closing speed at which a disc's centre reaches the floor line:
// bisection on the launch speed.
double PassThroughSpeed() {
    double lo = 10, hi = 200;
    for (int it = 0; it < 40; ++it) {
        const double mid = 0.5 * (lo + hi);
        (FloorImpact(mid, 0).reached_line ? hi : lo) = mid;
    }
    return FloorImpact(hi, 0).v_in;
}

}  // namespace

void RunImpact(Report& report) {
    const double m = DiscMass();
    // Disc on the floor: the wall set, the disc's mass, its weight pressing.
    const Oscillator floor{m, kWallContact.kn, kWallContact.cn, m * kGravity};
    const Oscillator floor_free{m, kWallContact.kn, kWallContact.cn, 0};
    // Two equal discs: the particle set on the reduced mass m / 2.
    const Oscillator pair{m / 2, kParticleContact.kn, kParticleContact.cn, 0};

    report.Note("impact/floor_e_textbook", TextbookRestitution(floor_free));
    report.Note("impact/floor_tc_textbook", TextbookDuration(floor_free));
    report.Note("impact/floor_zeta", floor.DampingRatio());
    report.Note("impact/floor_omega0", floor.NaturalFrequency());
    report.Note("impact/pair_e_textbook", TextbookRestitution(pair));
    report.Note("impact/pair_tc_textbook", TextbookDuration(pair));
    report.Note("impact/pair_zeta", pair.DampingRatio());
    report.Note("impact/pair_omega0", pair.NaturalFrequency());
    // A disc dropped at the spawn point meets the floor at sqrt(2 g h).
    report.Note("impact/spawn_drop_speed",
                std::sqrt(2 * kGravity * (kSpawnY - Scene::TouchingFloorY())));

    Series floor_e{"impact/floor_e", {}, {}}, floor_tc{"impact/floor_tc", {}, {}};
    Series floor_e_ref{"impact/floor_e_closed", {}, {}},
        floor_tc_ref{"impact/floor_tc_closed", {}, {}};
    Series pair_e{"impact/pair_e", {}, {}}, pair_tc{"impact/pair_tc", {}, {}};
    for (double v = 1; v <= 44; v *= 1.02) {
        const ContactOutcome closed = SolveContact(floor, 0, v);
        floor_e_ref.x.push_back(v);
        floor_e_ref.y.push_back(closed.exit_speed / v);
        floor_tc_ref.x.push_back(v);
        floor_tc_ref.y.push_back(closed.duration);
    }

    const std::vector<double> speeds{2, 3, 5, 7, 10, 15, 20, 30, 40};
    Worst floor_e_worst, floor_tc_worst, pair_e_worst, pair_tc_worst;
    for (double v : speeds) {
        const Impact f = FloorImpact(v, 0);
        const ContactOutcome fc = SolveContact(floor, 0, f.v_in);
        floor_e.x.push_back(f.v_in);
        floor_e.y.push_back(f.restitution());
        floor_tc.x.push_back(f.v_in);
        floor_tc.y.push_back(f.duration);
        floor_e_worst.Offer(f, f.restitution() / (fc.exit_speed / f.v_in) - 1);
        floor_tc_worst.Offer(f, f.duration / fc.duration - 1);

        const Impact p = HeadOnImpact(v, 0);
        pair_e.x.push_back(p.v_in);
        pair_e.y.push_back(p.restitution());
        pair_tc.x.push_back(p.v_in);
        pair_tc.y.push_back(p.duration);
        pair_e_worst.Offer(p, p.restitution() / TextbookRestitution(pair) - 1);
        pair_tc_worst.Offer(p, p.duration / TextbookDuration(pair) - 1);
    }
    for (Series* s : {&floor_e, &floor_tc, &floor_e_ref, &floor_tc_ref, &pair_e, &pair_tc}) {
        report.Add(std::move(*s));
    }
    AddArrivalSpread(report, "impact/floor", speeds, FloorImpact);
    AddArrivalSpread(report, "impact/pair", speeds, HeadOnImpact);

    // Tolerances: the step may add or drop one step of the dashpot's pull at
    // separation, c dt / m relative to e (= 2 zeta omega0 dt); a crossing time
    // is off by at most one step, dt / t_c.
    const double floor_e_tol = kWallContact.cn * kTimeStep / m;
    const double pair_e_tol = kParticleContact.cn * kTimeStep / (m / 2);
    {
        const ContactOutcome fc = SolveContact(floor, 0, floor_e_worst.impact.v_in);
        report.Add(Row{
            "impact", "floor: e, worst of 9 speeds", "-", fc.exit_speed / floor_e_worst.impact.v_in,
            floor_e_worst.impact.restitution(), Check::kRelative, floor_e_tol, 0,
            "m x'' = -kn x - cn x' + m g (wall set), x(0) = 0: exit speed / entry speed"});
    }
    {
        const ContactOutcome fc = SolveContact(floor, 0, floor_tc_worst.impact.v_in);
        report.Add(Row{"impact", "floor: contact time, worst of 9 speeds", "s", fc.duration,
                       floor_tc_worst.impact.duration, Check::kRelative, kTimeStep / fc.duration, 0,
                       "same oscillator: first return of the overlap to zero"});
    }
    report.Add(Row{"impact", "head on: e, worst of 9 speeds", "-", TextbookRestitution(pair),
                   pair_e_worst.impact.restitution(), Check::kRelative, pair_e_tol, 0,
                   "exp(-zeta pi / sqrt(1 - zeta^2)), zeta = cn / (2 sqrt(kn m/2))"});
    report.Add(Row{"impact", "head on: contact time, worst of 9 speeds", "s",
                   TextbookDuration(pair), pair_tc_worst.impact.duration, Check::kRelative,
                   kTimeStep / TextbookDuration(pair), 0,
                   "pi / omega_d, omega_d = sqrt(kn / (m/2)) sqrt(1 - zeta^2)"});

    // Departure: the history spring starts with the whole approach of the
    // step that made the overlap, not with the overlap. A pair that touches
    // half way through a step starts with kn v dt / 2 too much spring force.
    {
        const double v = 10;
        const double head_start = v * kTimeStep / 2;
        const Impact p = HeadOnImpact(v, head_start);
        const Oscillator shifted{m / 2, kParticleContact.kn, kParticleContact.cn,
                                 -kParticleContact.kn * head_start};
        const ContactOutcome model = SolveContact(shifted, 0, p.v_in);
        const double textbook = TextbookRestitution(pair);
        report.Add(Row{"impact", "head on, touching half a step early: e", "-", textbook,
                       p.restitution(), Check::kRelative, pair_e_tol,
                       model.exit_speed / p.v_in / textbook - 1,
                       "departure: spring kn (x + v dt / 2), oscillator with load -kn v dt / 2"});
        report.Add(Row{"impact", "head on, touching half a step early: contact time", "s",
                       TextbookDuration(pair), p.duration, Check::kRelative,
                       kTimeStep / TextbookDuration(pair),
                       model.duration / TextbookDuration(pair) - 1,
                       "departure: the same shifted oscillator's first return to zero overlap"});
    }

    // Departure: walls are lines. A disc fast enough to push its centre to the
    // floor line is stopped there by the walls' hold (it would otherwise be
    // pushed out below it).
    {
        // The largest overlap is seen only at step ends: a sampled peak falls
        // short by up to 1 - cos(omega0 dt / 2).
        const double sampled_peak = 1 - std::cos(floor.NaturalFrequency() * kTimeStep / 2);
        double lo = 1, hi = 500;
        for (int it = 0; it < 100; ++it) {
            const double mid = 0.5 * (lo + hi);
            (MaxOverlap(floor, 0, mid) >= kDiscRadius + kWallHalfThickness ? hi : lo) = mid;
        }
        report.Add(
            Row{"impact", "floor: lowest speed that brings the centre to the floor line",
                "length/s", hi, PassThroughSpeed(), Check::kRelative, sampled_peak + floor_e_tol, 0,
                "departure: the oscillator's largest overlap reaches r + wall half thickness"});
    }
}

}  // namespace Kornbel::Validation
