#include "force_chain_overlay.h"

#include <QColor>
#include <QPen>
#include <algorithm>
#include <cmath>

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

}  // namespace

void ForceChainOverlay::Draw(QPainter& painter, const ViewMapping& view, const Element* elements,
                             int pe_n, int wa_n) {
    const int min_width = std::max(1, static_cast<int>(std::lround(view.ratio)));
    const int max_width =
        std::max(min_width, static_cast<int>(std::lround(view.ToScreenLength(kMaxWidth))));
    lines_by_width_.resize(static_cast<std::size_t>(max_width) + 1);
    for (auto& lines : lines_by_width_) lines.clear();
    auto add = [&](const QPointF& from, double to_x, double to_y, double force) {
        const double width = view.ToScreenLength(std::min(force * kWidthPerForce, kMaxWidth));
        const int pixels = std::clamp(static_cast<int>(std::lround(width)), min_width, max_width);
        lines_by_width_[static_cast<std::size_t>(pixels)].emplace_back(from,
                                                                       view.ToScreen(to_x, to_y));
    };

    for (int i = 0; i < pe_n; ++i) {
        const Element& p = elements[i];
        if (!p.exists || p.spring_n == nullptr) continue;
        const double* force = p.spring_n;
        const QPointF centre = view.ToScreen(p.x, p.y);
        // A pair's history lives in the row of its lower index.
        for (int j = i + 1; j < pe_n; ++j) {
            if (force[j] > 0 && elements[j].exists) {
                add(centre, elements[j].x, elements[j].y, force[j]);
            }
        }
        for (int j = pe_n; j < pe_n + wa_n; ++j) {
            const Element& wall = elements[j];
            if (!(force[j] > 0) || !wall.exists) continue;
            // Foot of the perpendicular from the centre on the wall's line
            // a X + b Y + c = 0, with (a, b) a unit normal.
            const double a = std::sin(wall.theta);
            const double b = -std::cos(wall.theta);
            const double distance = a * (p.x - wall.x) + b * (p.y - wall.y);
            add(centre, p.x - distance * a, p.y - distance * b, force[j]);
        }
    }

    // Aliased lines with flat ends: the raster engine fills those directly,
    // many times faster than antialiased or round-ended ones. The casing is
    // a one-pixel line along each side of a core, which takes the raster
    // engine's faster path still; all casings go first, so that none cuts
    // through another chain's core.
    edges_.clear();
    for (std::size_t width = 0; width < lines_by_width_.size(); ++width) {
        const double offset = (static_cast<double>(width) + min_width) / 2;
        for (const QLineF& line : lines_by_width_[width]) {
            const double length = line.length();
            if (length == 0) continue;
            const QPointF normal(-line.dy() / length * offset, line.dx() / length * offset);
            edges_.push_back(line.translated(normal));
            edges_.push_back(line.translated(-normal));
        }
    }
    painter.setPen(QPen(kCasingColour, min_width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(edges_.data(), static_cast<int>(edges_.size()));
    for (std::size_t width = 0; width < lines_by_width_.size(); ++width) {
        const auto& lines = lines_by_width_[width];
        if (lines.empty()) continue;
        painter.setPen(QPen(kCoreColour, static_cast<int>(width), Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
}

}  // namespace Kornbel
