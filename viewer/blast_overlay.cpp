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
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int k = 0; k < bomb_n; ++k) {
        const Element& bomb = bombs[k];
        if (!bomb.exists) continue;
        QColor colour = kBlastColour;
        colour.setAlpha(kFreshAlpha * std::clamp(bomb.life, 0, kBombLife) / kBombLife);
        painter.setBrush(colour);
        const double radius = view.ToScreenLength(bomb.r);
        painter.drawEllipse(view.ToScreen(bomb.x, bomb.y), radius, radius);
    }
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

}  // namespace Kornbel
