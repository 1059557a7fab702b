/*
 * Holds each wall's half-length and, for walls given a motion, a record in a compact list reached
 * by a per-wall index. SetMotion fixes the wall's current pose as the start at time 0. Advance
 * adds dt to each record's time, and Place recomputes the pose and kinematics from the motion at
 * that time, so poses follow from the elapsed time rather than from summed steps.
 */
#include "wall_shapes.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "kornbel_assert.h"

namespace Kornbel {

WallShapes::WallShapes(int wa_n)
    : half_lengths_(static_cast<std::size_t>(wa_n), kWholeLine),
      moving_index_(static_cast<std::size_t>(wa_n), -1) {}

const WallKinematics* WallShapes::kinematics(int w) const {
    const int m = moving_index_[static_cast<std::size_t>(w)];
    return m < 0 ? nullptr : &moving_[static_cast<std::size_t>(m)].now;
}

void WallShapes::SetHalfLength(int w, double half_length) {
    KORNBEL_ASSERT(w >= 0 && w < static_cast<int>(half_lengths_.size()));
    // Written so that NaN is refused too.
    if (!(half_length > 0)) {
        throw std::invalid_argument("wall " + std::to_string(w) + ": half-length " +
                                    std::to_string(half_length) + " is not positive");
    }
    double& slot = half_lengths_[static_cast<std::size_t>(w)];
    // Bools subtract as 0 and 1: a whole line made a segment adds 1, a segment made a whole line
    // takes 1 away, and a segment given a new length adds 0.
    segments_ += (half_length != kWholeLine) - (slot != kWholeLine);
    slot = half_length;
}

void WallShapes::SetMotion(int w, Element& wall, const WallMotion& motion) {
    KORNBEL_ASSERT(w >= 0 && w < static_cast<int>(moving_index_.size()));
    const double fields[] = {
        motion.pivot_x,     motion.pivot_y,     motion.omega,     motion.vx, motion.vy,
        motion.amplitude_x, motion.amplitude_y, motion.frequency, wall.x,    wall.y,
        wall.theta};
    for (double v : fields) {
        if (!std::isfinite(v)) {
            throw std::invalid_argument("wall " + std::to_string(w) +
                                        ": a motion or pose that is not finite");
        }
    }
    // Time and last step start at 0, so Place leaves the record at its start pose, with the last
    // pivot equal to the pivot.
    Moving m{w, motion, wall.x, wall.y, wall.theta, 0, 0, {}};
    int& index = moving_index_[static_cast<std::size_t>(w)];
    if (index < 0) {
        index = static_cast<int>(moving_.size());
        moving_.push_back(m);
    } else {
        moving_[static_cast<std::size_t>(index)] = m;
    }
    Place(moving_[static_cast<std::size_t>(index)], wall);
}

void WallShapes::Clear() {
    half_lengths_.assign(half_lengths_.size(), kWholeLine);
    segments_ = 0;
    moving_.clear();
    moving_index_.assign(moving_index_.size(), -1);
}

void WallShapes::Advance(Element* elements, int wall_start, double dt) {
    for (Moving& m : moving_) {
        m.t += dt;
        m.last_dt = dt;
        Place(m, elements[wall_start + m.w]);
    }
}

void WallShapes::Place(Moving& m, Element& wall) {
    const WallMotion& g = m.motion;
    // The shift and its velocity at time t.
    const auto shift = [&g](double t, double& sx, double& sy, double& vx, double& vy) {
        // The velocity is the shift's derivative, amplitude times 2 pi f cos; with frequency 0,
        // sin and rate are 0, leaving the steady drift (vx, vy) t.
        const SineCosine wave = SinCos(kFullTurn * g.frequency * t);
        const double rate = kFullTurn * g.frequency * wave.cos;
        sx = g.vx * t + g.amplitude_x * wave.sin;
        sy = g.vy * t + g.amplitude_y * wave.sin;
        vx = g.vx + g.amplitude_x * rate;
        vy = g.vy + g.amplitude_y * rate;
    };
    double sx, sy, vx, vy;
    shift(m.t, sx, sy, vx, vy);
    double last_sx, last_sy, last_vx, last_vy;
    // The same shift one step earlier gives the pivot a step ago, which StepX and StepY use.
    shift(m.t - m.last_dt, last_sx, last_sy, last_vx, last_vy);

    const double turned = g.omega * m.t;
    const SineCosine turn = SinCos(turned);
    // The start centre's offset from the pivot is turned by omega t and added to the shifted
    // pivot; with omega 0 and no shift the centre stays at (x0, y0).
    const double rx = m.x0 - g.pivot_x;
    const double ry = m.y0 - g.pivot_y;
    WallKinematics& k = m.now;
    k.pivot_x = g.pivot_x + sx;
    k.pivot_y = g.pivot_y + sy;
    k.vx = vx;
    k.vy = vy;
    k.omega = g.omega;
    k.last_pivot_x = g.pivot_x + last_sx;
    k.last_pivot_y = g.pivot_y + last_sy;
    k.turn_back = SinCos(-g.omega * m.last_dt);
    wall.x = k.pivot_x + (turn.cos * rx - turn.sin * ry);
    wall.y = k.pivot_y + (turn.sin * rx + turn.cos * ry);
    wall.theta = m.theta0 + turned;
}

}  // namespace Kornbel
