// Draws one frame of the simulation: particles, walls and glue bonds, and on
// request the force-chain and blast overlays.
#pragma once

#include <QImage>

#include "blast_overlay.h"
#include "disc_sprites.h"
#include "force_chain_overlay.h"
#include "kornbel.h"
#include "wall_layer.h"

namespace Kornbel {

// Overlays drawn over the scene; all off gives the plain picture.
struct Overlays {
    bool force_chains = false;  // normal contact forces as lines
    bool blasts = false;        // live blasts as fading discs
};

class ScenePainter {
public:
    // Clears `image` to white and draws the existing particles, then walls,
    // then glue bonds of the element array, then the overlays asked for. The
    // world origin lies at the image's centre, world y points up, and
    // `camscale` logical pixels show one length unit. The image is drawn at
    // its own device pixel ratio: at 2 every length has twice the pixels.
    // Bombs are not drawn except by the blast overlay.
    void DrawScene(QImage& image, const Element* elements, int pe_n, int wa_n, int glue_n,
                   int bomb_n, double camscale, const Overlays& overlays = {});

private:
    DiscSprites sprites_;
    WallLayer walls_;
    ForceChainOverlay force_chains_;
    BlastOverlay blasts_;
};

}  // namespace Kornbel
