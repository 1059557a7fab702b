/*
 * Draws a frame by wrapping the image in an ImageDraw for one call and letting the frame painter
 * issue its drawing calls; the caches outlive each call.
 */
#include "scene_painter.h"

namespace Kornbel {

void ScenePainter::Draw(QImage& image, const ViewMapping& view, const FramePicture& picture) {
    // When draw goes out of scope at the end of this call, the image gets its device pixel ratio
    // back.
    ImageDraw draw(image, caches_);
    frame_.Draw(draw, view, picture);
}

void ScenePainter::DrawScene(QImage& image, const Element* elements, int pe_n, int wa_n, int glue_n,
                             int bomb_n, double camscale, const Overlays& overlays) {
    // The view is built from the image's pixel size and ratio, so the element counts only need
    // packing into a picture.
    const ViewMapping view(
        PictureSize::OfImage(image.width(), image.height(), image.devicePixelRatio()), camscale);
    FramePicture picture;
    picture.elements = elements;
    picture.pe_n = pe_n;
    picture.wa_n = wa_n;
    picture.glue_n = glue_n;
    picture.bomb_n = bomb_n;
    picture.overlays = overlays;
    Draw(image, view, picture);
}

}  // namespace Kornbel
