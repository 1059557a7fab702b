#include "force_chain_overlay.h"

#include <QColor>
#include <QLineF>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <map>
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
constexpr int kCasingPixels = 1;  // logical pixels of casing on each side

}  // namespace

void DrawForceChains(QPainter& painter, const ViewMapping& view, const Element* elements, int pe_n,
                     int wa_n) {
    // Chains by core width in whole device pixels: one pen per width.
    std::map<int, std::vector<QLineF>> chains;
    const int min_width = std::max(1, static_cast<int>(std::lround(view.ratio)));
    auto add = [&](const QPointF& from, double to_x, double to_y, double force) {
        const double width = view.ToScreenLength(std::min(force * kWidthPerForce, kMaxWidth));
        chains[std::max(min_width, static_cast<int>(std::lround(width)))].emplace_back(
            from, view.ToScreen(to_x, to_y));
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

    // Aliased lines with square or flat ends: the raster engine fills those
    // directly, many times faster than antialiased or round-ended ones. All
    // casings first, so that no casing cuts through another chain's core.
    const int casing = 2 * kCasingPixels * min_width;
    for (const auto& [width, lines] : chains) {
        painter.setPen(QPen(kCasingColour, width + casing, Qt::SolidLine, Qt::SquareCap));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    for (const auto& [width, lines] : chains) {
        painter.setPen(QPen(kCoreColour, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
}

}  // namespace Kornbel
