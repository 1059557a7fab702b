// Free fall from rest: the integrator against its own discrete solution and
// against the continuous one.
#include "cases.h"
#include "scene.h"

namespace Kornbel::Validation {

namespace {

constexpr double kStartY = 40;     // length
constexpr double kFallTime = 2.0;  // s

struct Fall {
    double distance, speed;
};

Fall Drop(double dt) {
    Scene scene;
    Element& disc = scene.PlaceDisc(0, 0, kStartY);
    const int steps = static_cast<int>(kFallTime / dt + 0.5);
    for (int n = 0; n < steps; ++n) scene.Step(dt);
    return {kStartY - disc.y, -disc.vy};
}

}  // namespace

void RunFreeFall(Report& report) {
    const double dt = kTimeStep;
    const double n = kFallTime / dt;
    const Fall fall = Drop(dt);
    const Fall fine = Drop(dt / 2);

    // Semi-implicit Euler: v_n = -g n dt exactly, y_n = y_0 - g dt^2 n (n + 1) / 2.
    report.Add(Row{"free fall", "fall distance in 2 s, discrete solution", "length",
                   kGravity * dt * dt * n * (n + 1) / 2, fall.distance, Check::kRelative, 1e-12, 0,
                   "sum of n velocity steps: g dt^2 n (n + 1) / 2"});
    // Continuous: g t^2 / 2. The integrator falls g dt t / 2 further: a
    // relative gap of dt / t, first order in dt.
    report.Add(Row{"free fall", "fall distance in 2 s, continuous", "length",
                   kGravity * kFallTime * kFallTime / 2, fall.distance, Check::kRelative, 1e-9,
                   dt / kFallTime,
                   "g t^2 / 2; the integrator's gap is g dt t / 2, i.e. dt / t relative"});
    report.Add(Row{"free fall", "speed after 2 s, continuous", "length/s", kGravity * kFallTime,
                   fall.speed, Check::kRelative, 1e-12, 0,
                   "g t: a constant force is integrated exactly in velocity"});
    const double gap = fall.distance - kGravity * kFallTime * kFallTime / 2;
    const double gap_fine = fine.distance - kGravity * kFallTime * kFallTime / 2;
    report.Add(Row{"free fall", "position gap at dt over gap at dt/2", "-", 2, gap / gap_fine,
                   Check::kRelative, 1e-6, 0, "a first-order integrator halves its gap with dt"});
}

}  // namespace Kornbel::Validation
