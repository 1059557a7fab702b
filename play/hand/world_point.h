// A point of the world, in length units, y up.
#pragma once

#include <cmath>

#include "core/constants.h"

namespace Kornbel {

struct WorldPoint {
    double x = 0;
    double y = 0;
    bool operator==(const WorldPoint&) const = default;
};

// Both coordinates finite: a point from outside (a pointer, a caller) that
// is not is refused before it reaches the view or the scene.
inline bool IsFinite(WorldPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Inside the box or on its walls.
inline bool InsideBox(WorldPoint p) {
    return p.x >= -kBoxHalfWidth && p.x <= kBoxHalfWidth && p.y >= -kBoxHalfHeight &&
           p.y <= kBoxHalfHeight;
}

}  // namespace Kornbel
