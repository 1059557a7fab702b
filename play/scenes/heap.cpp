#include "play/scenes/heap.h"

#include <algorithm>
#include <cmath>

#include "core/exact_maths.h"
#include "core/kornbel.h"

namespace Kornbel {

namespace {

// Walls after the discs: the two sides, the roof, the floor.
constexpr int kWalls = 4;
constexpr WallPose kWallPoses[kWalls] = {{-Heap::kHalfWidth, 0, kHalfPi},
                                         {Heap::kHalfWidth, 0, kHalfPi},
                                         {0, Heap::kHeight, 0},
                                         {0, 0, 0}};
// Width of the columns the surface is read in, length: a small diameter.
constexpr double kColumnWidth = 2 * Heap::kSmallRadius;
// The part of the heap's height whose surface is fitted: from a fifth to
// four fifths, clear of the foot's spread and of the rounded top.
constexpr double kFitFrom = 0.2;
constexpr double kFitTo = 0.8;

// The slope of y on x, by least squares; 0 for fewer than two points.
double Slope(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    if (x.size() < 2) return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        sx += x[k];
        sy += y[k];
        sxx += x[k] * x[k];
        sxy += x[k] * y[k];
    }
    const double spread = n * sxx - sx * sx;
    return spread > 0 ? (n * sxy - sx * sy) / spread : 0;
}

}  // namespace

Heap::Heap(int discs, const Physics& physics)
    : Experiment({discs, kWalls, 0, 0}, physics), discs_(discs) {
    PlaceWalls(kWallPoses);
}

double Heap::Top() const {
    const Element* e = store().elements();
    double top = kWallHalfThickness;
    for (int i = 0; i < poured_; ++i) top = std::max(top, e[i].y + e[i].r);
    return top;
}

void Heap::Feed() {
    ++frames_since_pour_;
    if (poured_ == discs_ || frames_since_pour_ < kPourInterval) return;
    // A little to either side of the middle, so that the heap does not
    // build a tower of discs resting exactly on one another.
    const double x = 2 * kLargeRadius * (Uniform() - 0.5);
    const double y = std::min(Top() + kPourHeight, kHeight - 2 * kLargeRadius);
    const double r = DrawRadius();
    const Element* e = store().elements();
    for (int i = 0; i < poured_; ++i) {
        const double dx = e[i].x - x;
        const double dy = e[i].y - y;
        const double clear = e[i].r + r + kSmallRadius;
        if (dx * dx + dy * dy < clear * clear) return;
    }
    PlaceDisc(poured_, r, x, y);
    ++poured_;
    frames_since_pour_ = 0;
}

std::vector<Figure> Heap::Figures() const {
    // The surface: the top of the highest disc over each column.
    const int columns = static_cast<int>(2 * kHalfWidth / kColumnWidth);
    std::vector<double> surface(static_cast<std::size_t>(columns), 0);
    const Element* e = store().elements();
    for (int i = 0; i < poured_; ++i) {
        const int c =
            std::clamp(static_cast<int>((e[i].x + kHalfWidth) / kColumnWidth), 0, columns - 1);
        double& top = surface[static_cast<std::size_t>(c)];
        top = std::max(top, e[i].y + e[i].r);
    }
    const double height = Top() - kWallHalfThickness;
    const auto peak = std::max_element(surface.begin(), surface.end()) - surface.begin();
    // Each side's columns between the fitted heights, walking out from the
    // peak until the surface first falls below them.
    double angles[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        const int step = side == 0 ? -1 : 1;
        std::vector<double> xs, ys;
        for (auto c = peak; c >= 0 && c < columns; c += step) {
            const double top = surface[static_cast<std::size_t>(c)] - kWallHalfThickness;
            if (top < kFitFrom * height) break;
            if (top > kFitTo * height) continue;
            xs.push_back((static_cast<double>(c) + 0.5) * kColumnWidth - kHalfWidth);
            ys.push_back(top);
        }
        angles[side] = Atan(std::fabs(Slope(xs, ys))) * 180 / kPi;
    }
    return {{"discs", "", static_cast<double>(poured_)},
            {"heap height", "length", height},
            {"left side", "degrees", angles[0]},
            {"right side", "degrees", angles[1]},
            {"angle", "degrees", (angles[0] + angles[1]) / 2}};
}

}  // namespace Kornbel
