// What a frame shows, as a few plain calls that a front end's renderer
// implements: the play layer works out every disc, line, blast and table of
// a frame and hands them over; the renderer only puts pixels down.
//
// Coordinates and lengths are in the picture's device pixels (the pixels of
// the image drawn on), x to the right and y down from its top-left corner.
// Colours are straight (not premultiplied) RGBA bytes. A frame begins with
// Clear; each later call covers what earlier ones drew.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Kornbel {

struct PicturePoint {
    double x = 0;
    double y = 0;
};

// A width and height in device pixels.
struct PictureExtent {
    double width = 0;
    double height = 0;
    bool operator==(const PictureExtent&) const = default;
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// A disc filled with `fill` out to `radius` (not filled when `fill` is fully
// transparent) inside a black ring `ring` wide, and a black mark `line` wide
// from the centre to `mark` on the rim. Unfilled, the disc shows as a black
// outline `line` wide centred on the rim instead of the ring.
struct SolidDisc {
    PicturePoint centre;
    double radius = 0;
    Rgba fill;
    double ring = 0;
    double line = 0;
    PicturePoint mark;
};

// A straight line `width` wide from `from` to `to`.
struct Segment {
    PicturePoint from;
    PicturePoint to;
    double width = 0;
    Rgba colour;
};

// How the lines of one call are drawn.
enum class Lines : std::uint8_t {
    // Aliased, with flat ends; the lines of one call that share a width and
    // colour are one stroke. The scene's lines: bonds, force chains.
    kCrisp,
    // Aliased, with flat ends, each a stroke of its own: the walls. They
    // change only with the view and the walls, so a renderer may keep their
    // pixels from frame to frame.
    kWalls,
    // Antialiased, each a stroke of its own whose ends run on by half the
    // width: marks of the hand drawn over the scene.
    kSmooth,
};

// How every renderer sets a text table, logical pixels: DejaVu Sans at
// kFontSize, kPadding around the text, kColumnGap between the columns.
// kAscent and kLineHeight are the font's own at that size, for a renderer
// that cannot measure it while the frame is made.
struct TextTableMetrics {
    static constexpr int kFontSize = 11;
    static constexpr int kAscent = 10;
    static constexpr int kLineHeight = 13;
    static constexpr int kPadding = 4;
    static constexpr int kColumnGap = 8;
};

// One row of a two-column table of text (UTF-8).
struct TextRow {
    std::string left;
    std::string right;
    bool operator==(const TextRow&) const = default;
};

// The dashes of a line: the lengths of a dash, a gap, a dash and a gap,
// device pixels, repeated from the line's start; all 0 for a solid line.
struct Dashes {
    std::array<double, 4> lengths{};
    bool Solid() const { return lengths == std::array<double, 4>{}; }
};

// Where a label's text lies on its point: starting there, centred on it or
// ending there.
enum class Align : std::uint8_t { kLeft, kCentre, kRight };

// One line of text (UTF-8) in a font `size` device pixels high, on the
// baseline through `at`.
struct Label {
    std::string_view text;
    PicturePoint at;
    double size = 0;
    Align align = Align::kLeft;
    Rgba colour;
};

class FrameDraw {
public:
    virtual ~FrameDraw() = default;

    // Fills the whole picture.
    virtual void Clear(Rgba colour) = 0;
    virtual void DrawSolidDisc(const SolidDisc& disc) = 0;
    // Draws the segments in order.
    virtual void DrawSegments(std::span<const Segment> segments, Lines lines) = 0;
    // A filled disc of one translucent colour, aliased, with no outline.
    virtual void DrawTranslucentDisc(PicturePoint centre, double radius, Rgba colour) = 0;
    // The outline of a circle, `width` wide and centred on it, antialiased.
    virtual void DrawCircle(PicturePoint centre, double radius, double width, Rgba colour) = 0;
    // Two columns of black text on a light translucent panel whose top-left
    // corner is `corner`; the renderer chooses font and spacing.
    virtual void DrawTextTable(std::span<const TextRow> rows, PicturePoint corner) = 0;
    // The size of the panel DrawTextTable draws for `rows`, so that the play
    // layer can choose where it goes.
    virtual PictureExtent MeasureTextTable(std::span<const TextRow> rows) = 0;
    // A rectangle filled with `colour` (composed over the picture when
    // translucent), aliased.
    virtual void FillRectangle(PicturePoint corner, PictureExtent size, Rgba colour) = 0;
    // A line through `points` in order, `width` wide, antialiased, with flat
    // ends and round joins; nothing for fewer than two points.
    virtual void DrawPolyline(std::span<const PicturePoint> points, double width, Rgba colour,
                              const Dashes& dashes) = 0;
    virtual void DrawLabel(const Label& label) = 0;
};

}  // namespace Kornbel
