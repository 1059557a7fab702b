/*
 * Draws aliased, flat-capped segments with a QPen built from each segment's width and colour. It
 * draws them either with one drawLine per segment or with one drawLines call per run of adjacent
 * segments that share a pen.
 */
#include "crisp_lines.h"

#include <QColor>
#include <QPen>

namespace Kornbel {
namespace {

bool SamePen(const Segment& a, const Segment& b) {
    return a.width == b.width && a.colour == b.colour;
}

void SetPen(QPainter& painter, const Segment& line) {
    const Rgba c = line.colour;
    painter.setPen(QPen(QColor(c.r, c.g, c.b, c.a), line.width, Qt::SolidLine, Qt::FlatCap));
}

QLineF ToQLine(const Segment& line) {
    return QLineF(line.from.x, line.from.y, line.to.x, line.to.y);
}

}  // namespace

void DrawEachLine(QPainter& painter, std::span<const Segment> lines) {
    for (const Segment& line : lines) {
        SetPen(painter, line);
        painter.drawLine(ToQLine(line));
    }
}

// A run is a maximal stretch of adjacent segments with equal width and colour, so segments of one
// pen split by another take separate calls; widths 1, 1, 2, 1 give three calls. An empty span
// draws nothing.
void DrawLineRuns(QPainter& painter, std::span<const Segment> lines, std::vector<QLineF>& scratch) {
    for (std::size_t begin = 0; begin < lines.size();) {
        scratch.clear();
        std::size_t end = begin;
        while (end < lines.size() && SamePen(lines[end], lines[begin])) {
            scratch.push_back(ToQLine(lines[end++]));
        }
        SetPen(painter, lines[begin]);
        painter.drawLines(scratch.data(), static_cast<int>(scratch.size()));
        begin = end;
    }
}

}  // namespace Kornbel
