#include "canvas_recorder.h"

namespace Kornbel {

void CanvasRecorder::Begin() {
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

void CanvasRecorder::DrawTextTable(std::span<const TextRow> rows, TablePlace place) {
    Add(CanvasOp::kTextTable);
    Add(static_cast<double>(place));
    Add(static_cast<double>(rows.size()));
    for (const TextRow& row : rows) {
        Add(static_cast<double>(AddText(row.left)));
        Add(static_cast<double>(AddText(row.right)));
    }
}

int CanvasRecorder::AddText(const std::string& text) {
    texts_.push_back(text);
    return static_cast<int>(texts_.size()) - 1;
}

}  // namespace Kornbel
