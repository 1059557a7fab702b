// A point of the world, in length units, y up.
#pragma once

#include "constants.h"

namespace Kornbel {

struct WorldPoint {
    double x = 0;
    double y = 0;
    bool operator==(const WorldPoint&) const = default;
};

// Inside the box or on its walls.
inline bool InsideBox(WorldPoint p) {
    return p.x >= -kBoxHalfWidth && p.x <= kBoxHalfWidth && p.y >= -kBoxHalfHeight &&
           p.y <= kBoxHalfHeight;
}

}  // namespace Kornbel
