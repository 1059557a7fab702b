// How a disc shows its kind: the fill colour of the window's picture and,
// with the kinds overlay on, a glyph of its own inside the disc, so that
// kinds are told apart without colour (colour-blind eyes, grey print).
#pragma once

#include <array>
#include <optional>

#include "core/kornbel.h"
#include "play/picture/frame_draw.h"
#include "play/picture/view_mapping.h"

namespace Kornbel {

// Fill colour of a particle by its kind; kinds outside the table stay unfilled.
inline constexpr std::array<Rgba, 6> kKindColours = {{
    {0, 128, 0, 255},      // 0 green
    {255, 0, 0, 255},      // 1 red
    {255, 255, 0, 255},    // 2 yellow
    {0, 0, 255, 255},      // 3 blue
    {255, 255, 255, 255},  // 4 white
    {128, 0, 128, 255},    // 5 purple
}};

enum class KindGlyph : std::uint8_t { kNone, kDot, kBar, kCross, kRing, kTriangle };

// The glyph of each kind. The pairs that colour-blind eyes confuse most
// (green and red without red cones, yellow and white without blue cones)
// get shapes far apart.
inline constexpr std::array<KindGlyph, 6> kKindGlyphs = {
    KindGlyph::kNone,  KindGlyph::kDot,  KindGlyph::kBar,
    KindGlyph::kCross, KindGlyph::kRing, KindGlyph::kTriangle,
};

// Bonds while the kinds overlay is on: a neutral grey that no kind has and
// that no colour-vision deficiency brings near one (the plain picture's red
// bonds look like the red discs).
inline constexpr Rgba kKindsBondColour{128, 128, 128, 255};

// The fill of a particle of kind `type`; none outside the table.
[[nodiscard]] std::optional<Rgba> KindFill(int type);

// Black or white, whichever stands out more from `fill` (by the contrast
// ratio of their relative luminances).
Rgba GlyphColourOn(Rgba fill);

// The glyph of every present particle of a known kind, over its disc. Discs
// drawn smaller than a glyph can show get none.
void DrawKindGlyphs(FrameDraw& draw, const ViewMapping& view, const Element* particles, int pe_n);

}  // namespace Kornbel
