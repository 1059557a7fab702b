#include "play/scenes/drum.h"

#include <algorithm>
#include <cmath>

#include "core/exact_maths.h"
#include "core/kornbel.h"
#include "core/wall_shapes.h"

namespace Kornbel {

namespace {

// Room kept between discs as they are laid out, length.
constexpr double kGap = 0.5;
// Width of the columns the bed's top is read in, length: a large diameter.
constexpr double kColumnWidth = 2 * Drum::kLargeRadius;
// A disc turns with the drum when its velocity differs from that of the
// drum's point where it is by less than this share of the rim's speed.
constexpr double kWithDrum = 0.1;

}  // namespace

Drum::Drum(int discs, const Physics& physics, double froude)
    : Experiment({discs, kSegments, 0, 0}, physics),
      froude_(froude),
      omega_(std::sqrt(froude * physics.gravity / kRadius)) {
    // Each segment a side of the regular polygon whose sides touch the
    // circle of kRadius, a little longer so that neighbours overlap at the
    // corners.
    const double half_turn = kPi / kSegments;
    const double half_length = kRadius * std::tan(half_turn) + kWallHalfThickness;
    std::vector<WallPose> sides;
    for (int w = 0; w < kSegments; ++w) {
        const double angle = 2 * half_turn * w;
        const SineCosine at = SinCos(angle);
        sides.push_back({kRadius * at.cos, kRadius * at.sin, angle + kHalfPi});
    }
    PlaceWalls(sides);
    WallMotion turning;
    turning.omega = omega_;
    for (int w = 0; w < kSegments; ++w) {
        store().SetWallHalfLength(store().wall_start() + w, half_length);
        store().SetWallMotion(store().wall_start() + w, turning);
    }
    // Rows from the bottom up, within the circle, sizes drawn at random.
    const double inner = kRadius - kWallHalfThickness - kGap;
    int placed = 0;
    for (double y = -inner + kLargeRadius; placed < discs && y < inner - kLargeRadius;
         y += 2 * kLargeRadius + kGap) {
        const double half_chord = std::sqrt(inner * inner - y * y) - kLargeRadius;
        double right = -half_chord;
        while (placed < discs) {
            const double r = DrawRadius();
            const double x = right + kGap * Uniform() + r;
            if (x + r > half_chord) break;
            PlaceDisc(placed, r, x, y);
            right = x + r;
            ++placed;
        }
    }
}

std::vector<Figure> Drum::Figures() const {
    const Element* e = store().elements();
    const int n = store().pe_n();
    int airborne = 0;
    int with_drum = 0;
    int present = 0;
    for (int i = 0; i < n; ++i) {
        if (!e[i].exists) continue;
        ++present;
        const double from_centre = std::hypot(e[i].x, e[i].y);
        bool touching = from_centre + e[i].r >= kRadius - kWallHalfThickness;
        for (int k = 0; k < n && !touching; ++k) {
            if (k == i || !e[k].exists) continue;
            touching = std::hypot(e[k].x - e[i].x, e[k].y - e[i].y) < e[k].r + e[i].r;
        }
        airborne += touching ? 0 : 1;
        // Turning with the drum: moving as the drum's point where it is.
        const double drum_vx = -omega_ * e[i].y;
        const double drum_vy = omega_ * e[i].x;
        if (std::hypot(e[i].vx - drum_vx, e[i].vy - drum_vy) < kWithDrum * omega_ * kRadius) {
            ++with_drum;
        }
    }
    // The bed's top: the highest disc top over each column, fitted over the
    // middle half of the columns the bed covers.
    const int columns = static_cast<int>(2 * kRadius / kColumnWidth);
    std::vector<double> top(static_cast<std::size_t>(columns), -kRadius);
    std::vector<bool> covered(static_cast<std::size_t>(columns), false);
    for (int i = 0; i < n; ++i) {
        if (!e[i].exists) continue;
        const int c =
            std::clamp(static_cast<int>((e[i].x + kRadius) / kColumnWidth), 0, columns - 1);
        top[static_cast<std::size_t>(c)] =
            std::max(top[static_cast<std::size_t>(c)], e[i].y + e[i].r);
        covered[static_cast<std::size_t>(c)] = true;
    }
    const auto first = std::find(covered.begin(), covered.end(), true) - covered.begin();
    const auto last = covered.rend() - std::find(covered.rbegin(), covered.rend(), true);
    double sx = 0, sy = 0, sxx = 0, sxy = 0, count = 0;
    const auto span = last - first;
    for (auto c = first + span / 4; c < last - span / 4; ++c) {
        const double x = (static_cast<double>(c) + 0.5) * kColumnWidth - kRadius;
        const double y = top[static_cast<std::size_t>(c)];
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        ++count;
    }
    const double spread = count * sxx - sx * sx;
    const double slope = spread > 0 ? (count * sxy - sx * sy) / spread : 0;
    // Counterclockwise, the rim rises on the right, and the bed with it.
    const double angle = Atan(slope) * 180 / kPi;
    const double share = present > 0 ? 1.0 / present : 0;
    return {
        {"discs", "", static_cast<double>(present)},      {"froude", "", froude_},
        {"turns", "", omega_ * SimulatedTime() / kTwoPi}, {"surface angle", "degrees", angle},
        {"airborne share", "", airborne * share},         {"turning share", "", with_drum * share}};
}

}  // namespace Kornbel
