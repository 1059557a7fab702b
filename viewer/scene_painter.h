// Draws frames of the simulation on images: what the play layer says a frame
// shows, drawn with QPainter.
#pragma once

#include <QImage>

#include "core/kornbel.h"
#include "image_draw.h"
#include "play/picture/picture.h"

namespace Kornbel {

class ScenePainter {
public:
    // Draws `picture` as `view` shows it on `image`, a picture of the size
    // the view was made for.
    void Draw(QImage& image, const ViewMapping& view, const FramePicture& picture);

    // Clears `image` to white and draws the existing particles, then walls,
    // then glue bonds of the element array, then the overlays asked for. The
    // world origin lies at the image's centre, world y points up, and
    // `camscale` logical pixels show one length unit. The image is drawn at
    // its own device pixel ratio: at 2 every length has twice the pixels.
    // Bombs are not drawn except by the blast overlay.
    void DrawScene(QImage& image, const Element* elements, int pe_n, int wa_n, int glue_n,
                   int bomb_n, double camscale, const Overlays& overlays = {});

private:
    FramePainter frame_;  // what a frame shows
    DrawCaches caches_;   // disc and blast sprites, walls, text tables
};

}  // namespace Kornbel
