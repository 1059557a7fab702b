// Walls that hold. A wall is a line, and its spring stops a disc only while
// the disc's centre stays on its own side: a disc fast enough to carry its
// centre across the line within one time step (about 45 length / s for the
// discs of the box) would be pushed on outward. So after each step's motion
// a disc whose centre crossed a wall line is stopped at the line instead:
// put back onto it, on the side it came from, with the part of its velocity
// that carried it across removed. Its increment across the line, which the
// wall's spring takes up in the next step, counts no deeper than the wall's
// reach (its radius plus the wall's half thickness): the spring then holds
// what a disc sunk to the line builds, and sends it back no faster than a
// wall stops one. A disc that crosses no line is not touched, so every
// result of such a step is as it would be without this. A wall that is a
// segment (wall_shapes.h) stops only a centre that crosses its line within
// the segment's span.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "blocks.h"
#include "kornbel.h"
#include "wall_shapes.h"

namespace Kornbel {

class WallHold {
public:
    // An axis-aligned rectangle that lies wholly on one side of every wall
    // line, by a margin beyond any rounding of a distance: a move that begins
    // and ends within it crosses no line, which comparisons alone settle for
    // nearly every move. Empty where the walls do not bound one.
    struct ClearRect {
        double x_lo = 0, x_hi = -1, y_lo = 0, y_hi = -1;  // length

        bool Contains(double x, double y) const {
            return x >= x_lo && x <= x_hi && y >= y_lo && y <= y_hi;
        }
        bool HoldsMove(double x0, double y0, double x, double y) const {
            return Contains(x0, y0) && Contains(x, y);
        }
    };

    // The lines of the walls present in `walls`, before the step's motion;
    // with `shapes`, the walls' shapes, by wall number from walls.begin.
    void TakeLines(const Element* elements, BlockRange walls, const WallShapes* shapes = nullptr);

    // The clear rectangle of the walls taken. A copy of it held in a local
    // lets a loop over the discs keep it in registers.
    ClearRect clear_rect() const { return clear_; }

    // Disc `disc` has just moved from (x0, y0): if its centre crossed a line,
    // it is stopped there, and its increments dx, dy become the way it really
    // went.
    void Hold(Element& disc, double x0, double y0) const;
    // The same, looking only at `near_walls`, slots of the block `walls`
    // taken, when the disc moved at most half its radius: the walls a contact
    // pass found it might touch at (x0, y0) (verlet_list.h).
    void Hold(Element& disc, double x0, double y0, BlockRange walls,
              std::span<const int> near_walls) const;

    // After the moving walls of `shapes` advanced by a step: a disc whose
    // centre a moving wall swept across, within its span, goes back onto the
    // wall's new line on the side it was on, and moves across the line no
    // slower than the wall's point there; its increments take the shift.
    // `before` and `after` hold each wall's line before and after the
    // advance, by wall number; `walls` is their block; `near_walls(i)` lists the wall slots near
    // disc i, which serve for a disc that moved at most half its radius in the step (as for Hold);
    // one that moved further is checked against all.
    template <class NearWalls>
    static void HoldSwept(Element* elements, int pe_n, BlockRange walls, const WallShapes& shapes,
                          std::span<const WallLine> before, std::span<const WallLine> after,
                          NearWalls near_walls);

private:
    struct Wall {
        WallLine line;
        double r;            // half thickness, length
        double x, y;         // centre, length
        double half_length;  // kWholeLine for a line, length
    };
    static bool Crossed(const Wall& wall, double x0, double y0, const Element& disc);
    // Hold over the walls that each_wall(visit) passes to visit, in order,
    // until visit returns true.
    template <class EachWall>
    void HoldBy(Element& disc, double x0, double y0, EachWall each_wall) const;
    ClearRect ClearRectWithin(const ClearRect& anchors) const;
    static void Stop(Element& disc, const Wall& wall, bool inside_negative);
    static void LimitIncrement(Element& disc, const Wall& wall);

    // A wall's place, angle and half thickness as its line was made from.
    struct Pose {
        double x, y, theta, r;
        bool operator==(const Pose&) const = default;
    };
    static Pose PoseOf(const Element& wall) { return {wall.x, wall.y, wall.theta, wall.r}; }
    bool SamePoses(const Element* elements, BlockRange walls) const;
    bool SameShapes(const Element* elements, BlockRange walls, const WallShapes* shapes) const;

    std::vector<Pose> poses_;
    bool shaped_ = false;  // whether the walls taken had shapes
    std::vector<Wall> walls_;
    std::vector<int> index_of_slot_;  // into walls_ by slot from the block's start, or -1
    ClearRect clear_;
};

template <class NearWalls>
void WallHold::HoldSwept(Element* elements, int pe_n, BlockRange walls, const WallShapes& shapes,
                         std::span<const WallLine> before, std::span<const WallLine> after,
                         NearWalls near_walls) {
    for (int i = 0; i < pe_n; ++i) {
        Element& disc = elements[i];
        if (!disc.exists || !disc.movable) continue;
        const auto sweep = [&](int j) {
            const int w = j - walls.begin;
            const WallKinematics* moving = shapes.kinematics(w);
            if (moving == nullptr) return;
            const WallLine& was = before[static_cast<std::size_t>(w)];
            const Element& wall_now = elements[j];
            const Wall now{after[static_cast<std::size_t>(w)], wall_now.r, wall_now.x, wall_now.y,
                           shapes.half_length(w)};
            const bool inside_negative = OnNegativeSide(was, disc.x, disc.y);
            if (OnNegativeSide(now.line, disc.x, disc.y) == inside_negative) return;
            const double along = (disc.x - now.x) * -now.line.b + (disc.y - now.y) * now.line.a;
            if (std::fabs(along) > now.half_length) return;
            const double x0 = disc.x;
            const double y0 = disc.y;
            // Onto the line, then the velocity across it relative to the wall.
            const double wall_vx = moving->VelocityX(x0, y0);
            const double wall_vy = moving->VelocityY(x0, y0);
            disc.vx -= wall_vx;
            disc.vy -= wall_vy;
            Stop(disc, now, inside_negative);
            disc.vx += wall_vx;
            disc.vy += wall_vy;
            disc.dx += disc.x - x0;
            disc.dy += disc.y - y0;
        };
        if (disc.dx * disc.dx + disc.dy * disc.dy <= 0.25 * disc.r * disc.r) {
            for (const int j : near_walls(i)) sweep(j);
        } else {
            for (int j = walls.begin; j < walls.end; ++j) {
                if (elements[j].exists) sweep(j);
            }
        }
    }
}

}  // namespace Kornbel
