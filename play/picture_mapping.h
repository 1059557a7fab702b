// Between the picture and the world: the drawing's view mapping (origin at
// the picture's centre, y up, `camscale` pixels per unit) both ways, in the
// picture's logical pixels.
#pragma once

#include "constants.h"
#include "frame_draw.h"

namespace Kornbel {

struct WorldPoint {
    double x = 0;
    double y = 0;
};

struct PictureView {
    double width;
    double height;
    double camscale;

    WorldPoint ToWorld(PicturePoint p) const {
        return {(p.x - width / 2) / camscale, (height / 2 - p.y) / camscale};
    }
    PicturePoint ToPicture(WorldPoint p) const {
        return {width / 2 + camscale * p.x, height / 2 - camscale * p.y};
    }
};

// Inside the box or on its walls.
inline bool InsideBox(WorldPoint p) {
    return p.x >= -kBoxHalfWidth && p.x <= kBoxHalfWidth && p.y >= -kBoxHalfHeight &&
           p.y <= kBoxHalfHeight;
}

}  // namespace Kornbel
