/*
 * Paints the application icon in a 256-unit square that is scaled to the requested pixel size. It
 * draws the white rounded tile first, then the black open box, then each disc in kDiscs with its
 * fill, black ring and a radius line at its mark angle, so later shapes cover earlier ones.
 */
#include "app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace Kornbel {
namespace {

// On a 256-unit tile: centre, radius, fill (the kinds' colours) and the
// angle of the mark, degrees anticlockwise from the right.
struct IconDisc {
    double x, y, r;
    QColor fill;
    double mark;
};

const IconDisc kDiscs[] = {
    {76, 181, 29, QColor(0, 128, 0), 0},    {134, 181, 29, QColor(255, 0, 0), 90},
    {192, 183, 22, QColor(0, 0, 255), 135}, {105, 131, 29, QColor(255, 255, 0), 45},
    {163, 131, 29, QColor(128, 0, 128), 0}, {128, 66, 27, QColor(255, 255, 255), 270},
};

}  // namespace

QImage DrawAppIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // For example, size 64 gives a scale of 0.25, so a disc of radius 29 becomes 7.25 pixels.
    painter.scale(size / 256.0, size / 256.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The 8-unit inset leaves a transparent margin around the tile.
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 28, 28);

    QPen wall(Qt::black, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(wall);
    painter.setBrush(Qt::NoBrush);
    QPainterPath box;
    // Left side down, across the bottom, then up the right side: the top stays open.
    box.moveTo(40, 24);
    box.lineTo(40, 216);
    box.lineTo(216, 216);
    box.lineTo(216, 24);
    painter.drawPath(box);

    // This 6-unit pen strokes both the ring and the mark line of every disc.
    painter.setPen(QPen(Qt::black, 6));
    for (const IconDisc& d : kDiscs) {
        painter.setBrush(d.fill);
        painter.drawEllipse(QPointF(d.x, d.y), d.r, d.r);
        // y is subtracted because image y grows downward. For example, mark 90 on the disc at
        // (134, 181) with r 29 draws up to (134, 152).
        const double angle = d.mark * M_PI / 180;
        painter.drawLine(QPointF(d.x, d.y),
                         QPointF(d.x + d.r * std::cos(angle), d.y - d.r * std::sin(angle)));
    }
    return icon;
}

}  // namespace Kornbel
