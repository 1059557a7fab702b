#include "play/picture/kind_marks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/kornbel_assert.h"

namespace Kornbel {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Glyph sizes as fractions of the disc's drawn radius.
constexpr double kGlyphReach = 0.55;   // half a bar, a cross's arm, a triangle's corner
constexpr double kDotRadius = 0.3;     // the dot
constexpr double kRingRadius = 0.42;   // the ring's centre line
constexpr double kStrokeWidth = 0.16;  // lines and the ring
// Below this drawn radius, logical pixels, a glyph is a smudge: none is drawn.
constexpr double kSmallestRadius = 5;

// sRGB channel to linear light.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgba c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// Lines of one glyph colour, batched into one call.
struct GlyphLines {
    std::vector<Segment> black, white;
    std::vector<Segment>& Of(Rgba colour) { return colour == kBlack ? black : white; }
};

}  // namespace

std::optional<Rgba> KindFill(int type) {
    if (type < 0 || type >= static_cast<int>(kKindColours.size())) return std::nullopt;
    return kKindColours[static_cast<std::size_t>(type)];
}

Rgba GlyphColourOn(Rgba fill) {
    const double l = Luminance(fill);
    // Contrast ratios (L1 + 0.05) / (L2 + 0.05) against white and black.
    return 1.05 / (l + 0.05) > (l + 0.05) / 0.05 ? kWhite : kBlack;
}

void DrawKindGlyphs(FrameDraw& draw, const ViewMapping& view, const Element* particles, int pe_n) {
    KORNBEL_ASSERT(pe_n >= 0);
    GlyphLines lines;
    for (int i = 0; i < pe_n; ++i) {
        const Element& p = particles[i];
        if (!p.exists) continue;
        const std::optional<Rgba> fill = KindFill(p.type);
        if (!fill) continue;
        const double radius = view.ToDeviceLength(p.r);
        if (!(radius >= kSmallestRadius * view.ratio())) continue;
        const KindGlyph glyph = kKindGlyphs[static_cast<std::size_t>(p.type)];
        const Rgba colour = GlyphColourOn(*fill);
        const PicturePoint c = view.ToDevice({p.x, p.y});
        const double reach = kGlyphReach * radius;
        const double width = std::max(view.ratio(), std::round(kStrokeWidth * radius));
        auto line = [&](double x1, double y1, double x2, double y2) {
            lines.Of(colour).push_back({{c.x + x1, c.y + y1}, {c.x + x2, c.y + y2}, width, colour});
        };
        switch (glyph) {
            case KindGlyph::kNone:
                break;
            case KindGlyph::kDot:
                draw.DrawTranslucentDisc(c, kDotRadius * radius, colour);
                break;
            case KindGlyph::kBar:
                line(-reach, 0, reach, 0);
                break;
            case KindGlyph::kCross: {
                const double d = reach * std::sqrt(0.5);  // diagonals, clear of a level bar
                line(-d, -d, d, d);
                line(-d, d, d, -d);
                break;
            }
            case KindGlyph::kRing:
                draw.DrawCircle(c, kRingRadius * radius, width, colour);
                break;
            case KindGlyph::kTriangle: {
                // Pointing up, its corners on a circle of the glyph's reach.
                const double x = reach * std::sqrt(0.75);
                const double y = reach / 2;
                line(0, -reach, x, y);
                line(x, y, -x, y);
                line(-x, y, 0, -reach);
                break;
            }
        }
    }
    if (!lines.black.empty()) draw.DrawSegments(lines.black, Lines::kCrisp);
    if (!lines.white.empty()) draw.DrawSegments(lines.white, Lines::kCrisp);
}

}  // namespace Kornbel
