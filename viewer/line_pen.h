// The pen of the scene's walls and bonds.
#pragma once

#include <QColor>
#include <QPen>
#include <algorithm>

#include "view_mapping.h"

namespace Kornbel {

// A pen with flat line ends. An aliased line narrower than one logical pixel
// could vanish, so thin walls and bonds are drawn one logical pixel wide.
inline QPen LinePen(const ViewMapping& view, QColor colour, double width) {
    return QPen(colour, static_cast<float>(std::max(width, view.ratio)), Qt::SolidLine,
                Qt::FlatCap);
}

}  // namespace Kornbel
