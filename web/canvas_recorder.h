// The frame drawing as a flat list of numbers that the page's canvas code
// replays (web/site/canvas_draw.js): each call of FrameDraw becomes an
// opcode and its arguments, so a frame crosses into JavaScript in one piece.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "play/picture/picture.h"

namespace Kornbel {

// Opcodes, the first number of each call's record.
enum class CanvasOp {
    kClear = 0,            // r g b a
    kSolidDisc = 1,        // cx cy radius r g b a ring line mark_x mark_y
    kSegments = 2,         // lines count, then per segment x1 y1 x2 y2 width r g b a
    kTranslucentDisc = 3,  // cx cy radius r g b a
    kCircle = 4,           // cx cy radius width r g b a
    kTextTable = 5,        // x y count, then per row the indexes of its two texts
    kRectangle = 6,        // x y width height r g b a
    kPolyline = 7,         // width r g b a dash gap dash gap count, then per point x y
    kLabel = 8,            // text x y size align (0 left, 1 centre, 2 right) r g b a
};

// Each call's record after its opcode: `head` numbers, the last of which
// counts its items when it has any, then `item` numbers per item. The page
// reads this table from the module (kornbel_constants) to replay a frame.
struct CanvasRecord {
    CanvasOp op;
    const char* name;  // as canvas_draw.js names the call
    int head;
    int item;
};
inline constexpr CanvasRecord kCanvasRecords[] = {
    {CanvasOp::kClear, "clear", 4, 0},
    {CanvasOp::kSolidDisc, "solidDisc", 11, 0},
    {CanvasOp::kSegments, "segments", 2, 9},
    {CanvasOp::kTranslucentDisc, "translucentDisc", 7, 0},
    {CanvasOp::kCircle, "circle", 8, 0},
    {CanvasOp::kTextTable, "textTable", 3, 2},
    {CanvasOp::kRectangle, "rectangle", 8, 0},
    {CanvasOp::kPolyline, "polyline", 10, 2},
    {CanvasOp::kLabel, "label", 9, 0},
};

class CanvasRecorder final : public FrameDraw {
public:
    // Forgets the last frame's calls; the picture has `ratio` device pixels
    // per logical pixel.
    void Begin(double ratio);

    void Clear(Rgba colour) override;
    void DrawSolidDisc(const SolidDisc& disc) override;
    void DrawSegments(std::span<const Segment> segments, Lines lines) override;
    void DrawTranslucentDisc(PicturePoint centre, double radius, Rgba colour) override;
    void DrawCircle(PicturePoint centre, double radius, double width, Rgba colour) override;
    void DrawTextTable(std::span<const TextRow> rows, PicturePoint corner) override;
    // The page lays its tables out with the canvas's text metrics, which the
    // module cannot read while it draws: an estimate from the same layout
    // (canvas_draw.js) and DejaVu Sans's mean advance.
    PictureExtent MeasureTextTable(std::span<const TextRow> rows) override;
    void FillRectangle(PicturePoint corner, PictureExtent size, Rgba colour) override;
    void DrawPolyline(std::span<const PicturePoint> points, double width, Rgba colour,
                      const Dashes& dashes) override;
    void DrawLabel(const Label& label) override;

    const std::vector<double>& numbers() const { return numbers_; }
    const std::vector<std::string>& texts() const { return texts_; }

private:
    void Add(CanvasOp op) { numbers_.push_back(static_cast<double>(op)); }
    void Add(PicturePoint p) { numbers_.insert(numbers_.end(), {p.x, p.y}); }
    void Add(Rgba c) {
        numbers_.insert(numbers_.end(), {double(c.r), double(c.g), double(c.b), double(c.a)});
    }
    void Add(double value) { numbers_.push_back(value); }
    int AddText(const std::string& text);

    double ratio_ = 1;
    std::vector<double> numbers_;
    std::vector<std::string> texts_;
};

}  // namespace Kornbel
