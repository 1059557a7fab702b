#include "blast_overlay.h"

#include <QColor>
#include <algorithm>

#include "constants.h"

namespace Kornbel {
namespace {

constexpr int kFreshAlpha = 150;         // opacity of a fresh blast, out of 255
const QColor kBlastColour(255, 120, 0);  // orange

}  // namespace

void DrawBlasts(QPainter& painter, const ViewMapping& view, const Element* bombs, int bomb_n) {
    painter.setPen(Qt::NoPen);
    for (int k = 0; k < bomb_n; ++k) {
        const Element& bomb = bombs[k];
        if (!bomb.exists) continue;
        QColor colour = kBlastColour;
        colour.setAlpha(kFreshAlpha * std::clamp(bomb.life, 0, kBombLife) / kBombLife);
        painter.setBrush(colour);
        // Aliased on whole pixels, which the raster engine fills directly.
        const QPointF centre = view.ToScreen(bomb.x, bomb.y);
        const double radius = view.ToScreenLength(bomb.r);
        painter.drawEllipse(
            QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius).toRect());
    }
}

}  // namespace Kornbel
