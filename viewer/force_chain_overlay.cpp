#include "force_chain_overlay.h"

#include <QColor>
#include <QLineF>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Kornbel {
namespace {

// Line width per unit of normal force: a chain one length unit wide carries
// the weight of nine discs of radius 3 (about 200 000 force units), so a
// settled pile of 100 shows chains a unit or more wide near the floor and
// hairlines at the top.
constexpr double kWidthPerForce = 1.0 / 200000;  // length units per force unit
constexpr double kMaxWidth = 2.0;                // length units, two thirds of a radius
// A light core in a dark casing reads over every disc colour, light or dark.
const QColor kCoreColour(0, 255, 255);  // cyan, a hue no disc has
const QColor kCasingColour(Qt::black);
constexpr double kCasingPixels = 0.5;  // logical pixels of casing on each side

struct Chain {
    QLineF line;
    double width;  // device pixels of the core
};

}  // namespace

void DrawForceChains(QPainter& painter, const ViewMapping& view, const Element* elements, int pe_n,
                     int wa_n) {
    std::vector<Chain> chains;
    auto add = [&](const QPointF& from, double to_x, double to_y, double force) {
        const double width = std::min(force * kWidthPerForce, kMaxWidth);
        chains.push_back({QLineF(from, view.ToScreen(to_x, to_y)),
                          std::max(view.ToScreenLength(width), view.ratio)});
    };

    for (int i = 0; i < pe_n; ++i) {
        const Element& p = elements[i];
        if (!p.exists || p.spring_n == nullptr) continue;
        const QPointF centre = view.ToScreen(p.x, p.y);
        // A pair's history lives in the row of its lower index.
        for (int j = i + 1; j < pe_n; ++j) {
            const Element& q = elements[j];
            if (p.spring_n[j] > 0 && q.exists) add(centre, q.x, q.y, p.spring_n[j]);
        }
        for (int j = pe_n; j < pe_n + wa_n; ++j) {
            const Element& wall = elements[j];
            if (!(p.spring_n[j] > 0) || !wall.exists) continue;
            // Foot of the perpendicular from the centre on the wall's line
            // a X + b Y + c = 0, with (a, b) a unit normal.
            const double a = std::sin(wall.theta);
            const double b = -std::cos(wall.theta);
            const double distance = a * (p.x - wall.x) + b * (p.y - wall.y);
            add(centre, p.x - distance * a, p.y - distance * b, p.spring_n[j]);
        }
    }

    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    // All casings first, so that no casing cuts through another chain's core.
    for (const Chain& chain : chains) {
        painter.setPen(QPen(kCasingColour, chain.width + 2 * kCasingPixels * view.ratio,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(chain.line);
    }
    for (const Chain& chain : chains) {
        painter.setPen(QPen(kCoreColour, chain.width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(chain.line);
    }
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

}  // namespace Kornbel
