#include "scene_painter.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>

#include "blast_overlay.h"
#include "line_pen.h"
#include "view_mapping.h"

namespace Kornbel {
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

constexpr double kOutlineWidth = 3.0;  // logical pixels
// Logical pixels of the outline left visible outside a filled disc.
constexpr int kRingPixels = 2;
constexpr double kBondWidthPerUnit = 0.5;

// Pens and sizes shared by every disc of a frame.
struct DiscStyle {
    QPen outline;
    int ring;
};

void DrawParticle(QPainter& painter, const ImagePixels& image, DiscSprites& sprites,
                  const ViewMapping& view, const DiscStyle& style, const Element& particle) {
    const QPointF centre = view.ToScreen(particle.x, particle.y);
    const double radius = view.ToScreenLength(particle.r);
    const QRectF bounds(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    if (particle.type >= 0 && particle.type < static_cast<int>(kTypeColours.size())) {
        // The outline is centred on the rim and the fill covers its inner
        // half, leaving a black ring just outside the disc: two filled discs
        // on whole-pixel bounds, stamped from a sprite.
        sprites.Draw(painter, image, bounds.toRect(), style.ring,
                     kTypeColours[static_cast<std::size_t>(particle.type)]);
    } else {
        // Unknown types stay unfilled: the whole stroke shows.
        painter.setPen(style.outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(bounds);
    }

    // Orientation mark from the centre to the rim point at angle theta.
    const QPointF rim(centre.x() + radius * std::cos(particle.theta),
                      centre.y() - radius * std::sin(particle.theta));
    painter.setPen(style.outline);
    painter.drawLine(centre, rim);
}

// Point on a particle's rim (full radius) at `angle` relative to its rotation.
QPointF RimPoint(const ViewMapping& view, const Element& particle, double angle) {
    const double direction = particle.theta + angle;
    return view.ToScreen(particle.x + particle.r * std::cos(direction),
                         particle.y + particle.r * std::sin(direction));
}

void DrawBond(QPainter& painter, const ViewMapping& view, const Element* elements,
              const Element& glue) {
    painter.drawLine(RimPoint(view, elements[glue.glue_a], glue.glue_angle_a),
                     RimPoint(view, elements[glue.glue_b], glue.glue_angle_b));
}

}  // namespace

void ScenePainter::DrawScene(QImage& image, const Element* elements, int pe_n, int wa_n, int glue_n,
                             int bomb_n, double camscale, const Overlays& overlays) {
    // The painter works in device pixels; the image keeps its ratio for
    // whoever shows it.
    const double ratio = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    const ViewMapping view{image.width() / 2.0, image.height() / 2.0, camscale * ratio, ratio};
    const ImagePixels pixels(image);
    {
        QPainter painter(&image);

        const DiscStyle disc_style{LinePen(view, Qt::black, kOutlineWidth * ratio),
                                   static_cast<int>(std::lround(kRingPixels * ratio))};
        for (int i = 0; i < pe_n; ++i) {
            if (elements[i].exists) {
                DrawParticle(painter, pixels, sprites_, view, disc_style, elements[i]);
            }
        }
        walls_.Draw(painter, pixels, view, elements + pe_n, wa_n);
        painter.setPen(LinePen(view, Qt::red, view.ToScreenLength(kBondWidthPerUnit)));
        for (int i = pe_n + wa_n; i < pe_n + wa_n + glue_n; ++i) {
            if (elements[i].exists) DrawBond(painter, view, elements, elements[i]);
        }

        if (overlays.force_chains) force_chains_.Draw(painter, view, elements, pe_n, wa_n);
        if (overlays.blasts) {
            blasts_.Draw(painter, pixels, view, elements + pe_n + wa_n + glue_n, bomb_n);
        }
    }
    image.setDevicePixelRatio(ratio);
}

}  // namespace Kornbel
