/*
 * Maps the held disc's centre and the cursor to picture pixels through the view, then joins them
 * with an antialiased grey line and marks the cursor end with a small open circle.
 */
#include "grab_mark.h"

#include <QPainter>
#include <QPen>

namespace Kornbel {
namespace {

QPointF OnPicture(const PictureView& view, WorldPoint p) {
    const PicturePoint q = view.ToPicture(p);
    return {q.x, q.y};
}

}  // namespace

void DrawGrabMark(QImage& image, const PictureView& view, WorldPoint disc, WorldPoint cursor) {
    constexpr double kCursorRadius = 3;  // pixels
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(80, 80, 80), 1.5));
    painter.setBrush(Qt::NoBrush);
    const QPointF to = OnPicture(view, cursor);
    painter.drawLine(OnPicture(view, disc), to);
    painter.drawEllipse(to, kCursorRadius, kCursorRadius);
}

}  // namespace Kornbel
