// World to image coordinates of one frame, in the image's device pixels.
#pragma once

#include <QPointF>

namespace Kornbel {

// Origin at the image centre, world y up, `scale` device pixels per length
// unit. Coordinates are computed in double and handed on in single precision,
// so that where a disc lands does not hang on the last bits of a double.
struct ViewMapping {
    double half_width;   // device pixels
    double half_height;  // device pixels
    double scale;        // device pixels per length unit
    double ratio;        // device pixels per logical pixel

    QPointF ToScreen(double x, double y) const;
    double ToScreenLength(double length) const;
};

}  // namespace Kornbel
