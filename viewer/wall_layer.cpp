#include "wall_layer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "line_pen.h"

namespace Kornbel {
namespace {

constexpr QRgb kBlank = 0xffffffff;  // opaque white
constexpr QRgb kWall = 0xff000000;   // opaque black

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
    painter.setPen(LinePen(view, Qt::black, view.ToScreenLength(2 * wall.r)));
    painter.drawLine(view.ToScreen(x1, y1), view.ToScreen(x2, y2));
}

bool SameView(const ViewMapping& a, const ViewMapping& b) {
    return a.half_width == b.half_width && a.half_height == b.half_height && a.scale == b.scale &&
           a.ratio == b.ratio;
}

}  // namespace

void DrawWalls(QPainter& painter, const ViewMapping& view, const Element* walls, int wa_n) {
    for (int i = 0; i < wa_n; ++i) {
        if (walls[i].exists) DrawWall(painter, view, walls[i]);
    }
}

void WallLayer::Draw(QPainter& painter, const ImagePixels& image, const ViewMapping& view,
                     const Element* walls, int wa_n) {
    const QSize size(image.width, image.height);
    if (image.bits != nullptr && !Matches(size, view, walls, wa_n)) {
        Capture(size, view, walls, wa_n);
    }
    // Pixels that cannot be written directly, or walls that are not plain
    // opaque lines, go through the painter.
    if (image.bits == nullptr || !captured_) {
        DrawWalls(painter, view, walls, wa_n);
        return;
    }
    for (const Run& run : runs_) {
        QRgb* const line = reinterpret_cast<QRgb*>(image.bits + run.row * image.stride);
        std::fill(line + run.begin, line + run.end, kWall);
    }
}

bool WallLayer::Matches(const QSize& size, const ViewMapping& view, const Element* walls,
                        int wa_n) const {
    if (size != size_ || !SameView(view, view_) || static_cast<int>(walls_.size()) != wa_n) {
        return false;
    }
    for (int i = 0; i < wa_n; ++i) {
        const Element& w = walls[i];
        if (!(walls_[static_cast<std::size_t>(i)] == WallPlace{w.exists, w.x, w.y, w.theta, w.r})) {
            return false;
        }
    }
    return true;
}

void WallLayer::Capture(const QSize& size, const ViewMapping& view, const Element* walls,
                        int wa_n) {
    size_ = size;
    view_ = view;
    walls_.clear();
    for (int i = 0; i < wa_n; ++i) {
        const Element& w = walls[i];
        walls_.push_back({w.exists, w.x, w.y, w.theta, w.r});
    }
    runs_.clear();
    captured_ = false;

    QImage blank(size, QImage::Format_RGB32);
    blank.fill(kBlank);
    {
        QPainter painter(&blank);
        DrawWalls(painter, view, walls, wa_n);
    }
    for (int row = 0; row < blank.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(blank.constScanLine(row));
        for (int begin = 0; begin < blank.width();) {
            if (line[begin] == kBlank) {
                ++begin;
                continue;
            }
            if (line[begin] != kWall) {  // not a plain opaque line: drawn each time
                runs_.clear();
                return;
            }
            int end = begin + 1;
            while (end < blank.width() && line[end] == kWall) ++end;
            runs_.push_back({row, begin, end});
            begin = end;
        }
    }
    captured_ = true;
}

}  // namespace Kornbel
