// Draws one frame of the simulation: particles, walls and glue bonds.
#pragma once

#include <QImage>

#include "kornbel.h"

namespace Kornbel {

// Clears `image` to white and draws the existing particles, then walls, then
// glue bonds of the element array. The world origin lies at the image's
// centre, world y points up, and `camscale` pixels show one length unit.
// Bombs are not drawn.
void DrawScene(QImage& image, const Element* elements, int pe_n, int wa_n, int glue_n,
               double camscale);

}  // namespace Kornbel
