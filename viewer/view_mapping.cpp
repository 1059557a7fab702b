#include "view_mapping.h"

namespace Kornbel {

// GCC 12 at -O2 drops the two float roundings when its SLP vectorizer packs
// them into one conversion; the viewer is built with -fno-tree-slp-vectorize.
QPointF ViewMapping::ToScreen(double x, double y) const {
    return {static_cast<float>(half_width + scale * x),
            static_cast<float>(half_height - scale * y)};
}

double ViewMapping::ToScreenLength(double length) const {
    return static_cast<float>(scale * length);
}

}  // namespace Kornbel
