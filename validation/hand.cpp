// The hand: how closely a held disc follows the cursor, and how fast a
// thrown disc may go against the speed at which a disc reaches a wall line.
#include "play/hand/hand.h"

#include <algorithm>
#include <cmath>

#include "cases.h"
#include "scene.h"

namespace Kornbel::Validation {

namespace {

// World time until a disc held at `from` comes within 0.1 of a cursor that
// jumped to `to` in an empty box.
double TimeToReach(WorldPoint from, WorldPoint to) {
    Scene scene;
    scene.PlaceBox();
    scene.PlaceDisc(0, from.x, from.y);
    ElementStore& store = scene.store();
    DiscGrab grab;
    grab.Grab(store, from, 0.0);
    grab.MoveTo(to, 0.0);
    int steps = 0;
    while (std::hypot(scene[0].x - to.x, scene[0].y - to.y) > 0.1 && steps < 1000) {
        grab.Pull(store, kTimeStep);
        scene.Step();
        ++steps;
    }
    return steps * kTimeStep;
}

// Whether a disc sent off at (0, y) with velocity (0, vy) in the box brings
// its centre to the floor line, where the walls stop it.
bool ReachesTheFloorLine(double y, double vy) {
    Scene scene;
    scene.PlaceBox();
    scene.PlaceDisc(0, 0, y, 0, vy);
    for (int k = 0; k < 400; ++k) {
        scene.Step();
        if (scene[0].y - Scene::FloorLineY() <= Scene::kOnTheLine) return true;
    }
    return false;
}

// The smallest downward speed at height y, in steps of 0.1 length/s, that
// brings a disc's centre to the floor line. Where in a time step the contact
// begins matters, so this is not monotonic in the speed: every speed is
// tried.
double LineSpeedDown(double y) {
    double speed = 0;
    while (speed < 200 && !ReachesTheFloorLine(y, -speed)) speed += 0.1;
    return speed;
}

}  // namespace

void RunHand(Report& report) {
    // The held disc's centre reaches at most touching the walls.
    const double x = kBoxHalfWidth - kWallHalfThickness - kDiscRadius;
    const double y = kBoxHalfHeight - kWallHalfThickness - kDiscRadius;
    const double diagonal = TimeToReach({-x, -y}, {x, y});
    const double height = TimeToReach({0, y}, {0, -y});
    report.Note("hand/reach_diagonal", diagonal);
    report.Note("hand/reach_height", height);
    report.Add(Row{"hand", "time to reach a cursor moved corner to corner", "s", 0.15, diagonal,
                   Check::kAtMost, 0, 0,
                   "the goal: within 0.1 of the cursor 0.15 s after it stops"});
    report.Add(Row{"hand", "time to reach a cursor moved from top to floor", "s", 0.15, height,
                   Check::kAtMost, 0, 0,
                   "the goal: within 0.1 of the cursor 0.15 s after it stops"});

    // Sent off just above the floor, the disc meets it at nearly its launch
    // speed; from the top, gravity adds 2 g h to the square.
    Scene probe;
    probe.PlaceBox();
    const Element& low = probe.PlaceDisc(0, 0, Scene::TouchingFloorY() + 0.5);
    const Element& top = probe.PlaceDisc(1, 0, y);
    const double floor_pass = LineSpeedDown(low.y);
    const double top_pass = LineSpeedDown(top.y);
    report.Note("hand/wall_passing_speed", WallPassingSpeed(low, kSpecifiedPhysics));
    report.Note("hand/limit_floor", SafeLaunchSpeed(low, kSpecifiedPhysics));
    report.Note("hand/limit_top", SafeLaunchSpeed(top, kSpecifiedPhysics));
    report.Note("hand/pass_floor", floor_pass);
    report.Note("hand/pass_top", top_pass);
    report.Add(Row{"hand", "throw onto the floor from just above it that reaches its line",
                   "length/s", SafeLaunchSpeed(low, kSpecifiedPhysics), floor_pass, Check::kAtLeast,
                   0, 0, "at least the throw limit there, 0.95 r sqrt(kn / m)"});
    report.Add(Row{"hand", "throw straight down from the top that reaches the floor line",
                   "length/s", SafeLaunchSpeed(top, kSpecifiedPhysics), top_pass, Check::kAtLeast,
                   0, 0, "at least the throw limit there, sqrt((0.95 r sqrt(kn / m))^2 - 2 g h)"});
}

}  // namespace Kornbel::Validation
