#include "wall_hold.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kornbel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// One step of the last bit of `value` in the direction of `sign`.
double Nudge(double value, double sign) { return std::nextafter(value, sign > 0 ? kInf : -kInf); }

// Enough last-bit steps to cross any rounding of a distance near a line.
constexpr int kMaxNudges = 64;

// How far the clear rectangle stays within the walls' anchor points, per
// unit of its extent: well beyond the lean of a wall that is meant upright
// (5e-11 rad), well within any disc's reach.
constexpr double kClearInset = 1e-6;

// A bound on the rounding of a distance a x + b y + c computed anywhere in
// the rectangle, per unit of the sum of its terms' sizes (three roundings,
// with room to spare).
constexpr double kDistanceRounding = 16 * std::numeric_limits<double>::epsilon();

double HalfLength(const WallShapes* shapes, BlockRange walls, int j) {
    return shapes ? shapes->half_length(j - walls.begin) : kWholeLine;
}

}  // namespace

bool WallHold::Crossed(const Wall& wall, double x0, double y0, const Element& disc) {
    const WallLine& line = wall.line;
    if (OnNegativeSide(line, x0, y0) == OnNegativeSide(line, disc.x, disc.y)) return false;
    if (wall.half_length == kWholeLine) return true;
    // Where the centre's way meets the line, along the line from its centre.
    const double d0 = line.DistanceOf(x0, y0);
    const double d1 = line.DistanceOf(disc.x, disc.y);
    const double s = d0 / (d0 - d1);
    const double x = x0 + s * (disc.x - x0);
    const double y = y0 + s * (disc.y - y0);
    const double along = (x - wall.x) * -line.b + (y - wall.y) * line.a;
    return !(std::fabs(along) > wall.half_length);
}

void WallHold::TakeLines(const Element* elements, BlockRange walls, const WallShapes* shapes) {
    // Walls rarely move: their lines are made again only when a pose or a
    // shape changed.
    if (SamePoses(elements, walls) && SameShapes(elements, walls, shapes)) return;
    shaped_ = shapes != nullptr;
    poses_.clear();
    walls_.clear();
    index_of_slot_.assign(static_cast<std::size_t>(walls.size()), -1);
    ClearRect anchors{kInf, -kInf, kInf, -kInf};
    for (int j = walls.begin; j < walls.end; ++j) {
        const Element& wall = elements[j];
        if (!wall.exists) continue;
        index_of_slot_[static_cast<std::size_t>(j - walls.begin)] = static_cast<int>(walls_.size());
        const double half_length = HalfLength(shapes, walls, j);
        poses_.push_back(PoseOf(wall));
        walls_.push_back({LineOf(wall), wall.r, wall.x, wall.y, half_length});
        anchors.x_lo = std::min(anchors.x_lo, wall.x);
        anchors.x_hi = std::max(anchors.x_hi, wall.x);
        anchors.y_lo = std::min(anchors.y_lo, wall.y);
        anchors.y_hi = std::max(anchors.y_hi, wall.y);
    }
    clear_ = ClearRectWithin(anchors);
}

bool WallHold::SameShapes(const Element* elements, BlockRange walls,
                          const WallShapes* shapes) const {
    if ((shapes != nullptr) != shaped_) return false;
    if (shapes == nullptr) return true;
    // The same walls in the same slots, with the same half-lengths.
    if (index_of_slot_.size() != static_cast<std::size_t>(walls.size())) return false;
    std::size_t i = 0;
    for (int j = walls.begin; j < walls.end; ++j) {
        if (!elements[j].exists) continue;
        if (i == walls_.size() ||
            index_of_slot_[static_cast<std::size_t>(j - walls.begin)] != static_cast<int>(i) ||
            walls_[i].half_length != shapes->half_length(j - walls.begin)) {
            return false;
        }
        ++i;
    }
    return i == walls_.size();
}

bool WallHold::SamePoses(const Element* elements, BlockRange walls) const {
    std::size_t i = 0;
    for (int j = walls.begin; j < walls.end; ++j) {
        if (!elements[j].exists) continue;
        if (i == poses_.size() || !(poses_[i] == PoseOf(elements[j]))) return false;
        ++i;
    }
    return i == poses_.size();
}

// The rectangle spanned by the walls' anchor points, drawn in a little, if it
// lies on one side of every line (a box's walls anchored at the middles of
// its sides span its inside); else an empty one. The exact distance is
// linear, so its extremes over the rectangle are at the corners; corners
// clear of a line by more than any rounding leave every point of the
// rectangle on their side.
WallHold::ClearRect WallHold::ClearRectWithin(const ClearRect& anchors) const {
    if (walls_.empty()) return {};
    const double extent = std::max({1.0, std::fabs(anchors.x_lo), std::fabs(anchors.x_hi),
                                    std::fabs(anchors.y_lo), std::fabs(anchors.y_hi)});
    const double inset = kClearInset * extent;
    const ClearRect rect{anchors.x_lo + inset, anchors.x_hi - inset, anchors.y_lo + inset,
                         anchors.y_hi - inset};
    if (!(rect.x_lo < rect.x_hi && rect.y_lo < rect.y_hi)) return {};
    const double corners[4][2] = {{rect.x_lo, rect.y_lo},
                                  {rect.x_hi, rect.y_lo},
                                  {rect.x_lo, rect.y_hi},
                                  {rect.x_hi, rect.y_hi}};
    for (const Wall& wall : walls_) {
        const WallLine& line = wall.line;
        const double terms = (std::fabs(line.a) + std::fabs(line.b)) * extent + std::fabs(line.c);
        const double margin = kDistanceRounding * terms;
        int below = 0;
        int above = 0;
        for (const auto& corner : corners) {
            const double d = line.DistanceOf(corner[0], corner[1]);
            below += d < -margin;
            above += d > margin;
        }
        if (below != 4 && above != 4) return {};
    }
    return rect;
}

void WallHold::Hold(Element& disc, double x0, double y0) const {
    HoldBy(disc, x0, y0, [this](auto visit) {
        for (const Wall& wall : walls_) {
            if (visit(wall)) return;
        }
    });
}

void WallHold::Hold(Element& disc, double x0, double y0, BlockRange walls,
                    std::span<const int> near_walls) const {
    // A centre that crosses a segment within the step was within its move
    // of it when the step began; a move of at most half the radius then
    // touched it, and the walls it touched are among those listed.
    const double mx = disc.x - x0;
    const double my = disc.y - y0;
    if (!(mx * mx + my * my <= 0.25 * disc.r * disc.r)) {
        Hold(disc, x0, y0);
        return;
    }
    HoldBy(disc, x0, y0, [&](auto visit) {
        for (int slot : near_walls) {
            const int k = index_of_slot_[static_cast<std::size_t>(slot - walls.begin)];
            if (visit(walls_[static_cast<std::size_t>(k)])) return;
        }
    });
}

template <class EachWall>
void WallHold::HoldBy(Element& disc, double x0, double y0, EachWall each_wall) const {
    bool stopped = false;
    each_wall([&](const Wall& wall) {
        if (Crossed(wall, x0, y0, disc)) {
            Stop(disc, wall, OnNegativeSide(wall.line, x0, y0));
            stopped = true;
        }
        return false;
    });
    if (!stopped) return;
    disc.dx = disc.x - x0;
    disc.dy = disc.y - y0;
    // Walls at slants may undo each other's stop near a corner: there the
    // disc stays where it was, at rest.
    bool undone = false;
    each_wall([&](const Wall& wall) {
        undone = Crossed(wall, x0, y0, disc);
        return undone;
    });
    if (undone) {
        disc.x = x0;
        disc.y = y0;
        disc.vx = 0;
        disc.vy = 0;
        disc.dx = 0;
        disc.dy = 0;
        return;
    }
    each_wall([&](const Wall& wall) {
        LimitIncrement(disc, wall);
        return false;
    });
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
