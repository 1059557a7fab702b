// A blast: a disc at rest inside a new bomb's reach is pushed by a fixed
// force away from the bomb's centre while it overlaps the blast.
#include <cmath>

#include "cases.h"
#include "scene.h"

namespace Kornbel::Validation {

namespace {

struct Push {
    double gain;  // speed gained from the blast, gravity taken out
    int steps;    // steps the bomb lived
};

// Disc 0 bursts at the origin; disc 1 starts at rest `below` under it, so
// the push points straight down, along gravity.
Push Blast(double below) {
    Scene scene;
    scene.PlaceDisc(0, 0, 0);
    Element& disc = scene.PlaceDisc(1, 0, -below);
    const int bomb_start = scene.store().bomb_start();
    BurstCluster(scene.elements(), 0, bomb_start, bomb_start + scene.store().bomb_n());
    int steps = 0;
    while (scene[bomb_start].exists) {
        scene.Step();
        ++steps;
    }
    return {-disc.vy - kGravity * steps * kTimeStep, steps};
}

}  // namespace

void RunBlast(Report& report) {
    Scene probe;
    const double m = probe.PlaceDisc(0, 0, 0).m;
    const double reach = kDiscRadius + kBlastRadiusFactor * kDiscRadius;

    // A bomb made between steps pushes in the next life + 1 passes (life
    // counts down to -1): Delta v = F (life + 1) dt / m, if the disc stays
    // inside (it moves (F/m + g) T^2 / 2 = 6.9 from 1 below).
    const Push inside = Blast(1);
    const double lifetime = (kBombLife + 1) * kTimeStep;
    report.Note("blast/lifetime", lifetime);
    report.Note("blast/steps", inside.steps);
    report.Add(Row{"blast", "speed gain, disc 1 below the centre", "length/s",
                   kBombPush * lifetime / m, inside.gain, Check::kRelative, 1e-9, 0,
                   "F T / m, T = (life + 1) dt: the push is constant while overlapping"});

    // Starting 6 below, the disc leaves the reach r + 2 r = 9 after
    // sqrt(2 (9 - 6) / a), a = F/m + g, and keeps F/m times that.
    const double a = kBombPush / m + kGravity;
    const double t_exit = std::sqrt(2 * (reach - 6) / a);
    const Push leaving = Blast(6);
    report.Add(Row{"blast", "speed gain, disc 6 below, leaves the reach", "length/s",
                   kBombPush * t_exit / m, leaving.gain, Check::kRelative, kTimeStep / t_exit, 0,
                   "F t_exit / m, t_exit = sqrt(2 (3 r - 6) / (F/m + g)); one step of push"});
}

}  // namespace Kornbel::Validation
