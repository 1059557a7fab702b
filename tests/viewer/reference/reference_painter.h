// The frame drawing as it was before disc sprites: every disc filled by two
// ellipse fills of its own, a pen made per disc. Kept only as the oracle that
// the sprite drawing must match pixel for pixel.
#pragma once

#include <QImage>

#include "core/kornbel.h"
#include "play/picture/view_mapping.h"

class QPainter;

namespace Kornbel::reference {

// Clears `image` to white and draws the existing particles, then walls, then
// glue bonds, as the window drew them, `camscale` pixels per length unit.
void DrawSceneReference(QImage& image, const Element* elements, int pe_n, int wa_n, int glue_n,
                        double camscale);

// Draws each present record of `bombs[0, bomb_n)` as the blast overlay drew
// it before blast sprites: an aliased ellipse fill of its own per blast.
void DrawBlastsReference(QPainter& painter, const Kornbel::ViewMapping& view, const Element* bombs,
                         int bomb_n);

}  // namespace Kornbel::reference
