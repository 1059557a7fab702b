/*
 * Strokes each live hand-set blast as an antialiased ring of fixed pixel width, scaled from
 * HandBlasts::kRadius by the view's camscale, with an alpha from HandBlasts::Opacity.
 */
#include "blast_rings.h"

#include <QPainter>
#include <QPen>

namespace Kornbel {

void DrawBlastRings(QImage& image, const PictureView& view, const HandBlasts& blasts) {
    // With nothing live, no painter is opened and the image is left untouched.
    if (blasts.live().empty()) return;
    constexpr double kRingWidth = 3;  // pixels
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const HandBlast& blast : blasts.live()) {
        const PicturePoint centre = view.ToPicture(blast.centre);
        const double radius = view.camscale * HandBlasts::kRadius;
        QColor colour(255, 120, 0);  // the blast overlay's orange
        colour.setAlphaF(static_cast<float>(HandBlasts::Opacity(blast)));
        painter.setPen(QPen(colour, kRingWidth));
        painter.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
    }
}

}  // namespace Kornbel
