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
// result of such a step is as it would be without this.
#pragma once

#include <vector>

#include "blocks.h"
#include "kornbel.h"

namespace Kornbel {

class WallHold {
public:
    // The lines of the walls present in `walls`, before the step's motion.
    void TakeLines(const Element* elements, BlockRange walls);

    // Whether the walls taken can stop a disc at all.
    bool empty() const { return walls_.empty(); }

    // Disc `disc` has just moved from (x0, y0): if its centre crossed a line,
    // it is stopped there, and its increments dx, dy become the way it really
    // went.
    void Hold(Element& disc, double x0, double y0) const;

private:
    struct Wall {
        WallLine line;
        double r;  // half thickness, length
    };
    static void Stop(Element& disc, const Wall& wall, bool inside_negative);
    static void LimitIncrement(Element& disc, const Wall& wall);

    std::vector<Wall> walls_;
};

}  // namespace Kornbel
