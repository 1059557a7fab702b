#include "wall_hold.h"

#include <cmath>
#include <limits>

namespace Kornbel {
namespace {

bool Crossed(const WallLine& line, double x0, double y0, const Element& disc) {
    return OnNegativeSide(line, x0, y0) != OnNegativeSide(line, disc.x, disc.y);
}

// One step of the last bit of `value` in the direction of `sign`.
double Nudge(double value, double sign) {
    return std::nextafter(value, sign > 0 ? std::numeric_limits<double>::infinity()
                                          : -std::numeric_limits<double>::infinity());
}

// Enough last-bit steps to cross any rounding of a distance near a line.
constexpr int kMaxNudges = 64;

}  // namespace

void WallHold::TakeLines(const Element* elements, BlockRange walls) {
    walls_.clear();
    for (int j = walls.begin; j < walls.end; ++j) {
        if (elements[j].exists) walls_.push_back({LineOf(elements[j]), elements[j].r});
    }
}

void WallHold::Hold(Element& disc, double x0, double y0) const {
    bool stopped = false;
    for (const Wall& wall : walls_) {
        if (!Crossed(wall.line, x0, y0, disc)) continue;
        Stop(disc, wall, OnNegativeSide(wall.line, x0, y0));
        stopped = true;
    }
    if (!stopped) return;
    disc.dx = disc.x - x0;
    disc.dy = disc.y - y0;
    // Walls at slants may undo each other's stop near a corner: there the
    // disc stays where it was, at rest.
    for (const Wall& wall : walls_) {
        if (Crossed(wall.line, x0, y0, disc)) {
            disc.x = x0;
            disc.y = y0;
            disc.vx = 0;
            disc.vy = 0;
            disc.dx = 0;
            disc.dy = 0;
            return;
        }
    }
    for (const Wall& wall : walls_) LimitIncrement(disc, wall);
}

void WallHold::Stop(Element& disc, const Wall& wall, bool inside_negative) {
    // Onto the line along its normal: the nearest point to where the disc
    // would have gone. Where rounding leaves that point on the far side, it
    // moves back by last bits along the normal's larger component.
    const WallLine& line = wall.line;
    const double beyond = line.DistanceOf(disc.x, disc.y);
    double x = disc.x - beyond * line.a;
    double y = disc.y - beyond * line.b;
    const double back = inside_negative ? -1 : 1;  // sign of the way back along (a, b)
    for (int k = 0; k < kMaxNudges && OnNegativeSide(line, x, y) != inside_negative; ++k) {
        if (std::fabs(line.a) >= std::fabs(line.b)) {
            x = Nudge(x, back * line.a);
        } else {
            y = Nudge(y, back * line.b);
        }
    }
    disc.x = x;
    disc.y = y;
    // The velocity across the line, outward, is taken away; what runs along
    // the line stays.
    const double across = disc.vx * line.a + disc.vy * line.b;
    if (across * back < 0) {
        disc.vx -= across * line.a;
        disc.vy -= across * line.b;
    }
}

void WallHold::LimitIncrement(Element& disc, const Wall& wall) {
    const WallLine& line = wall.line;
    const double across = disc.dx * line.a + disc.dy * line.b;
    const double reach = disc.r + wall.r;
    if (!(std::fabs(across) > reach)) return;
    const double excess = across - std::copysign(reach, across);
    disc.dx -= excess * line.a;
    disc.dy -= excess * line.b;
}

}  // namespace Kornbel
