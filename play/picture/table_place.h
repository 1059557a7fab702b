// Where a text table goes over the picture: along its border, where it hides
// the fewest discs.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/kornbel.h"
#include "play/picture/frame_draw.h"
#include "play/picture/view_mapping.h"

namespace Kornbel {

// A rectangle of the picture, device pixels.
struct PictureRect {
    PicturePoint corner;  // top-left
    PictureExtent size;

    bool Overlaps(const PictureRect& other) const;
};

// The places along the picture's border, in the order a tie goes.
enum class BorderPlace : std::uint8_t {
    kTopRight,
    kTopLeft,
    kTop,
    kRight,
    kLeft,
    kBottomRight,
    kBottomLeft,
    kBottom,
};
inline constexpr std::array kBorderPlaces = {
    BorderPlace::kTopRight,   BorderPlace::kTopLeft, BorderPlace::kTop,
    BorderPlace::kRight,      BorderPlace::kLeft,    BorderPlace::kBottomRight,
    BorderPlace::kBottomLeft, BorderPlace::kBottom,
};

// A table of `table` size at `place` in a picture of `picture` size, on
// whole device pixels: against the edges, or halfway along one; never above
// or left of the picture.
PictureRect PlaceOnBorder(PictureExtent picture, PictureExtent table, BorderPlace place);

// Of the border places, the one where a table of `table` size covers the
// fewest discs of the particle block (a disc counts when any of it is under
// the table) and overlaps the fewest of the panels in `avoid`, if it can.
// Among equals `previous` stays, so that the table does not jump about; then
// the first in order.
BorderPlace LeastCoveringPlace(const ViewMapping& view, const Element* particles, int pe_n,
                               PictureExtent table, std::span<const PictureRect> avoid,
                               BorderPlace previous);

}  // namespace Kornbel
