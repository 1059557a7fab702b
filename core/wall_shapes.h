// What a store may give its wall slots beyond the box's walls: an extent
// along the line and a motion. A wall slot is the line through its centre
// (x, y) at angle theta, thickened by r to either side (blocks.h, LineOf).
// With a finite half-length L it is instead the segment of that line from
// L before its centre to L after it, in direction (cos theta, sin theta),
// with rounded ends of radius r. A moving wall follows a given rigid motion
// as a function of time; forces never move it.
#pragma once

#include <limits>
#include <vector>

#include "exact_maths.h"
#include "exact_maths_constants.h"
#include "kornbel.h"

namespace Kornbel {

// The half-length of a wall that is a whole line, length.
inline constexpr double kWholeLine = std::numeric_limits<double>::infinity();

// 2 pi, rad, to a double: the phase of an oscillation per period.
inline constexpr double kFullTurn = 4 * exact_maths::kHalfPiHi;

// A rigid motion of the plane as a function of the time t since it was set:
// a turn by omega t about the pivot, then a shift by
// (vx, vy) t + (amplitude_x, amplitude_y) sin(2 pi frequency t), which
// carries the pivot along.
struct WallMotion {
    double pivot_x = 0, pivot_y = 0;          // length
    double omega = 0;                         // rad / s
    double vx = 0, vy = 0;                    // length / s
    double amplitude_x = 0, amplitude_y = 0;  // length
    double frequency = 0;                     // 1 / s
};

// A moving wall at one time: where its pivot is and how its points move.
struct WallKinematics {
    double pivot_x, pivot_y;  // the pivot now, length
    double vx, vy;            // the pivot's velocity, length / s
    double omega;             // rad / s
    // The pivot a step ago and the turn back over that step, for the way a
    // point of the wall went in the last step.
    double last_pivot_x, last_pivot_y;
    SineCosine turn_back;

    // Velocity of the wall's point now at (x, y), length / s.
    double VelocityX(double, double y) const { return vx - omega * (y - pivot_y); }
    double VelocityY(double x, double) const { return vy + omega * (x - pivot_x); }
    // The way the wall's point now at (x, y) went in the last step, length.
    double StepX(double x, double y) const {
        const double rx = x - pivot_x;
        const double ry = y - pivot_y;
        return x - (last_pivot_x + (turn_back.cos * rx - turn_back.sin * ry));
    }
    double StepY(double x, double y) const {
        const double rx = x - pivot_x;
        const double ry = y - pivot_y;
        return y - (last_pivot_y + (turn_back.sin * rx + turn_back.cos * ry));
    }
};

// The shapes and motions of a store's wall slots, by wall number w in
// [0, wa_n). Every wall starts as a whole line at rest: the box's walls.
class WallShapes {
public:
    explicit WallShapes(int wa_n);

    // Whether any wall is a segment or moves: the steps then take the
    // shaped walls' ways, otherwise exactly the box's.
    bool shaped() const { return segments_ > 0 || !moving_.empty(); }
    bool moving() const { return !moving_.empty(); }

    double half_length(int w) const { return half_lengths_[static_cast<std::size_t>(w)]; }
    // The kinematics of wall w now, or null when it does not move.
    const WallKinematics* kinematics(int w) const;

    // half_length > 0, kWholeLine for a line; throws std::invalid_argument
    // otherwise, changing nothing.
    void SetHalfLength(int w, double half_length);
    // Moves wall w, whose record is `wall`, from its pose now by `motion`
    // from time 0, placing the record at that start; throws
    // std::invalid_argument, changing nothing, unless every field and the
    // pose are finite.
    void SetMotion(int w, Element& wall, const WallMotion& motion);
    // Every wall a whole line at rest again.
    void Clear();

    // Advances the moving walls by dt and puts their records, from slot
    // wall_start on, at their poses.
    void Advance(Element* elements, int wall_start, double dt);

private:
    struct Moving {
        int w;
        WallMotion motion;
        double x0, y0, theta0;  // the pose it started from
        double t;               // time since the motion was set, s
        double last_dt;         // the last step's, s
        WallKinematics now;
    };
    static void Place(Moving& m, Element& wall);

    std::vector<double> half_lengths_;
    int segments_ = 0;
    std::vector<Moving> moving_;
    std::vector<int> moving_index_;  // per wall, into moving_, or -1
};

}  // namespace Kornbel
