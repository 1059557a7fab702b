#include "reference_painter.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/constants.h"

namespace Kornbel::reference {
namespace {

// Fill colour of a particle by its type; types outside the table stay unfilled.
constexpr std::array<QRgb, 6> kTypeColours = {
    qRgb(0, 128, 0),      // 0 green
    qRgb(255, 0, 0),      // 1 red
    qRgb(255, 255, 0),    // 2 yellow
    qRgb(0, 0, 255),      // 3 blue
    qRgb(255, 255, 255),  // 4 white
    qRgb(128, 0, 128),    // 5 purple
};

constexpr double kOutlineWidth = 3.0;
// Pixels of the outline left visible outside a filled disc.
constexpr int kRingPixels = 2;
constexpr double kBondWidthPerUnit = 0.5;

// World to screen: origin at the image centre, y flipped, `scale` pixels per
// unit. Coordinates are computed in double and handed on in single precision.
struct ViewMapping {
    double half_width;
    double half_height;
    double scale;

    QPointF ToScreen(double x, double y) const {
        return {static_cast<float>(half_width + scale * x),
                static_cast<float>(half_height - scale * y)};
    }
    double ToScreenLength(double length) const { return static_cast<float>(scale * length); }
};

// A pen with flat line ends. An aliased line narrower than one pixel could
// vanish, so thin walls and bonds are drawn one pixel wide.
QPen LinePen(QColor colour, double width) {
    return QPen(colour, static_cast<float>(std::max(width, 1.0)), Qt::SolidLine, Qt::FlatCap);
}

void DrawParticle(QPainter& painter, const ViewMapping& view, const Element& particle) {
    const QPointF centre = view.ToScreen(particle.x, particle.y);
    const double radius = view.ToScreenLength(particle.r);
    const QRectF bounds(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const QPen outline_pen = LinePen(Qt::black, kOutlineWidth);
    const bool known_type =
        particle.type >= 0 && particle.type < static_cast<int>(kTypeColours.size());

    if (known_type) {
        // The 3-pixel outline is centred on the rim and the fill covers its
        // inner half, leaving a black ring just outside the disc. Two filled
        // discs on whole-pixel bounds give that picture: the raster engine
        // fills those directly instead of flattening a stroked curve, about
        // ten times faster, and the disc moves by half a pixel at most.
        const QRect fill = bounds.toRect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(fill.adjusted(-kRingPixels, -kRingPixels, kRingPixels, kRingPixels));
        painter.setBrush(QColor(kTypeColours[static_cast<std::size_t>(particle.type)]));
        painter.drawEllipse(fill);
    } else {
        // Unknown types stay unfilled: the whole stroke shows.
        painter.setPen(outline_pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(bounds);
    }

    // Orientation mark from the centre to the rim point at angle theta.
    const QPointF rim(centre.x() + radius * std::cos(particle.theta),
                      centre.y() - radius * std::sin(particle.theta));
    painter.setPen(outline_pen);
    painter.drawLine(centre, rim);
}

// A wall is the infinite line s*X + c*Y + k = 0 through (x, y) in direction
// theta; its part across the whole view is drawn.
void DrawWall(QPainter& painter, const ViewMapping& view, const Element& wall) {
    const double s = std::sin(wall.theta);
    const double c = -std::cos(wall.theta);
    const double k = -(s * wall.x + c * wall.y);
    const double view_half_width = view.half_width / view.scale;
    const double view_half_height = view.half_height / view.scale;

    double x1, y1, x2, y2;
    if (std::abs(c) < 0.01) {
        // Near vertical: solve for X at the bottom and top of the view.
        y1 = -view_half_height;
        y2 = view_half_height;
        x1 = (-k - c * y1) / s;
        x2 = (-k - c * y2) / s;
    } else {
        // Otherwise solve for Y at the left and right edges of the view.
        x1 = -view_half_width;
        x2 = view_half_width;
        y1 = (-k - s * x1) / c;
        y2 = (-k - s * x2) / c;
    }
    painter.setPen(LinePen(Qt::black, view.ToScreenLength(2 * wall.r)));
    painter.drawLine(view.ToScreen(x1, y1), view.ToScreen(x2, y2));
}

// Point on a particle's rim (full radius) at `angle` relative to its rotation.
QPointF RimPoint(const ViewMapping& view, const Element& particle, double angle) {
    const double direction = particle.theta + angle;
    return view.ToScreen(particle.x + particle.r * std::cos(direction),
                         particle.y + particle.r * std::sin(direction));
}

void DrawBond(QPainter& painter, const ViewMapping& view, const Element* elements,
              const Element& glue) {
    painter.setPen(LinePen(Qt::red, view.ToScreenLength(kBondWidthPerUnit)));
    painter.drawLine(RimPoint(view, elements[glue.glue_a], glue.glue_angle_a),
                     RimPoint(view, elements[glue.glue_b], glue.glue_angle_b));
}

}  // namespace

void DrawSceneReference(QImage& image, const Element* elements, int pe_n, int wa_n, int glue_n,
                        double camscale) {
    image.fill(Qt::white);
    const ViewMapping view{image.width() / 2.0, image.height() / 2.0, camscale};
    QPainter painter(&image);

    for (int i = 0; i < pe_n; ++i) {
        if (elements[i].exists) DrawParticle(painter, view, elements[i]);
    }
    for (int i = pe_n; i < pe_n + wa_n; ++i) {
        if (elements[i].exists) DrawWall(painter, view, elements[i]);
    }
    for (int i = pe_n + wa_n; i < pe_n + wa_n + glue_n; ++i) {
        if (elements[i].exists) DrawBond(painter, view, elements, elements[i]);
    }
}

void DrawBlastsReference(QPainter& painter, const Kornbel::ViewMapping& view, const Element* bombs,
                         int bomb_n) {
    constexpr int kFreshAlpha = 150;
    const QColor kBlastColour(255, 120, 0);
    painter.setPen(Qt::NoPen);
    for (int k = 0; k < bomb_n; ++k) {
        const Element& bomb = bombs[k];
        if (!bomb.exists) continue;
        QColor colour = kBlastColour;
        colour.setAlpha(kFreshAlpha * std::clamp(bomb.life, 0, kBombLife) / kBombLife);
        painter.setBrush(colour);
        const PicturePoint centre = view.ToDevice({bomb.x, bomb.y});
        const double radius = view.ToDeviceLength(bomb.r);
        painter.drawEllipse(
            QRectF(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius).toRect());
    }
}

}  // namespace Kornbel::reference
