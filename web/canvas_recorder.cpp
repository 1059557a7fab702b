/*
 * Turns each drawing call of a frame into an opcode followed by its arguments as doubles, in the
 * order and counts kCanvasRecords gives, and keeps texts apart, recording only their index. Begin
 * must start each frame, since every other call only appends. MeasureTextTable records nothing; it
 * estimates a table's size from character counts, scaled by the ratio Begin stored.
 */
#include "canvas_recorder.h"

#include <algorithm>
#include <cstddef>

namespace Kornbel {
namespace {

// The tables' layout, logical pixels.
constexpr double kLineHeight = TextTableMetrics::kLineHeight;
constexpr double kPadding = TextTableMetrics::kPadding;
constexpr double kColumnGap = TextTableMetrics::kColumnGap;
// The mean advance of a character of DejaVu Sans at 11 pixels, over the
// help's texts.
constexpr double kCharacterWidth = 5.5;

// Characters of UTF-8 `text`: its bytes that do not continue a character.
double Characters(const std::string& text) {
    // A byte of the form 10xxxxxx continues a UTF-8 character, so the two bytes of "é" count as
    // one.
    return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

void CanvasRecorder::Begin(double ratio) {
    ratio_ = ratio;
    numbers_.clear();
    texts_.clear();
}

void CanvasRecorder::Clear(Rgba colour) {
    Add(CanvasOp::kClear);
    Add(colour);
}

void CanvasRecorder::DrawSolidDisc(const SolidDisc& disc) {
    Add(CanvasOp::kSolidDisc);
    Add(disc.centre);
    Add(disc.radius);
    Add(disc.fill);
    Add(disc.ring);
    Add(disc.line);
    Add(disc.mark);
}

void CanvasRecorder::DrawSegments(std::span<const Segment> segments, Lines lines) {
    Add(CanvasOp::kSegments);
    // The kind of lines comes before the count, which kCanvasRecords expects last in the head.
    Add(static_cast<double>(lines));
    Add(static_cast<double>(segments.size()));
    for (const Segment& s : segments) {
        Add(s.from);
        Add(s.to);
        Add(s.width);
        Add(s.colour);
    }
}

void CanvasRecorder::DrawTranslucentDisc(PicturePoint centre, double radius, Rgba colour) {
    Add(CanvasOp::kTranslucentDisc);
    Add(centre);
    Add(radius);
    Add(colour);
}

void CanvasRecorder::DrawCircle(PicturePoint centre, double radius, double width, Rgba colour) {
    Add(CanvasOp::kCircle);
    Add(centre);
    Add(radius);
    Add(width);
    Add(colour);
}

void CanvasRecorder::DrawTextTable(std::span<const TextRow> rows, PicturePoint corner) {
    Add(CanvasOp::kTextTable);
    Add(corner);
    Add(static_cast<double>(rows.size()));
    for (const TextRow& row : rows) {
        Add(static_cast<double>(AddText(row.left)));
        Add(static_cast<double>(AddText(row.right)));
    }
}

PictureExtent CanvasRecorder::MeasureTextTable(std::span<const TextRow> rows) {
    double left = 0;
    double right = 0;
    for (const TextRow& row : rows) {
        left = std::max(left, Characters(row.left));
        right = std::max(right, Characters(row.right));
    }
    // At most ten characters on the left and four on the right give 14 * 5.5 + kColumnGap + 2 *
    // kPadding logical pixels across, times the ratio for device pixels.
    return {((left + right) * kCharacterWidth + kColumnGap + 2 * kPadding) * ratio_,
            (static_cast<double>(rows.size()) * kLineHeight + 2 * kPadding) * ratio_};
}

void CanvasRecorder::FillRectangle(PicturePoint corner, PictureExtent size, Rgba colour) {
    Add(CanvasOp::kRectangle);
    Add(corner);
    numbers_.insert(numbers_.end(), {size.width, size.height});
    Add(colour);
}

void CanvasRecorder::DrawPolyline(std::span<const PicturePoint> points, double width, Rgba colour,
                                  const Dashes& dashes) {
    // A polyline of fewer than two points leaves no record at all.
    if (points.size() < 2) return;
    Add(CanvasOp::kPolyline);
    Add(width);
    Add(colour);
    // The head of ten numbers counts on exactly four dash lengths here.
    numbers_.insert(numbers_.end(), dashes.lengths.begin(), dashes.lengths.end());
    Add(static_cast<double>(points.size()));
    for (const PicturePoint& p : points) Add(p);
}

void CanvasRecorder::DrawLabel(const Label& label) {
    Add(CanvasOp::kLabel);
    Add(static_cast<double>(AddText(std::string(label.text))));
    Add(label.at);
    Add(label.size);
    Add(static_cast<double>(label.align));
    Add(label.colour);
}

int CanvasRecorder::AddText(const std::string& text) {
    // Indexes count from the frame's first text, since Begin empties texts_.
    texts_.push_back(text);
    return static_cast<int>(texts_.size()) - 1;
}

}  // namespace Kornbel
