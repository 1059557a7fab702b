/*
 * Places a text table at one of eight border spots and chooses the spot that hides least.
 * PlaceOnBorder gives the rectangle for a spot. LeastCoveringPlace tries each spot in
 * kBorderPlaces order and scores it against the `avoid` panels and the discs, which the view maps
 * to device pixels. It keeps the lowest score, and on a tie it keeps `previous`.
 */
#include "play/picture/table_place.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/kornbel_assert.h"

namespace Kornbel {
namespace {

// Whether any of the disc at `centre` with `radius` lies under `rect`.
bool Covers(const PictureRect& rect, PicturePoint centre, double radius) {
    // Clamping the centre into the rectangle gives the rectangle's nearest point. A centre inside
    // gives distance 0.
    const double nearest_x = std::clamp(centre.x, rect.corner.x, rect.corner.x + rect.size.width);
    const double nearest_y = std::clamp(centre.y, rect.corner.y, rect.corner.y + rect.size.height);
    const double dx = centre.x - nearest_x;
    const double dy = centre.y - nearest_y;
    // The comparison is strict, so a disc that only touches the edge is not counted, and a radius
    // of 0 never covers.
    return dx * dx + dy * dy < radius * radius;
}

}  // namespace

bool PictureRect::Overlaps(const PictureRect& other) const {
    // Edges are half-open, so rectangles that share only an edge do not overlap, and a zero-sized
    // one overlaps nothing.
    return corner.x < other.corner.x + other.size.width && other.corner.x < corner.x + size.width &&
           corner.y < other.corner.y + other.size.height && other.corner.y < corner.y + size.height;
}

PictureRect PlaceOnBorder(PictureExtent picture, PictureExtent table, BorderPlace place) {
    // A table larger than the picture starts at its left or top edge.
    const double right = std::max(0.0, picture.width - table.width);
    const double bottom = std::max(0.0, picture.height - table.height);
    // Flooring keeps the halfway corners on whole pixels. For example, a picture 801 wide with a
    // table 200 wide gives right 601 and middle_x 300.
    const double middle_x = std::floor(right / 2);
    const double middle_y = std::floor(bottom / 2);
    PicturePoint corner;
    switch (place) {
        case BorderPlace::kTopRight:
            corner = {right, 0};
            break;
        case BorderPlace::kTopLeft:
            corner = {0, 0};
            break;
        case BorderPlace::kTop:
            corner = {middle_x, 0};
            break;
        case BorderPlace::kRight:
            corner = {right, middle_y};
            break;
        case BorderPlace::kLeft:
            corner = {0, middle_y};
            break;
        case BorderPlace::kBottomRight:
            corner = {right, bottom};
            break;
        case BorderPlace::kBottomLeft:
            corner = {0, bottom};
            break;
        case BorderPlace::kBottom:
            corner = {middle_x, bottom};
            break;
    }
    return {corner, table};
}

BorderPlace LeastCoveringPlace(const ViewMapping& view, const Element* particles, int pe_n,
                               PictureExtent table, std::span<const PictureRect> avoid,
                               BorderPlace previous) {
    // A negative count is rejected, since it would be read as the number of slots to scan.
    KORNBEL_ASSERT(pe_n >= 0);
    const PictureExtent picture = view.DeviceExtent();
    // Compared in order: panels of `avoid` overlapped, discs covered, not
    // `previous`.
    const int panels = static_cast<int>(avoid.size());
    // The scores are compared as tuples, in order. This start is worse than any real score in its
    // first two terms, so the first place tried always replaces it.
    std::tuple<int, int, bool> best{panels + 1, pe_n + 1, true};
    BorderPlace chosen = previous;
    for (const BorderPlace place : kBorderPlaces) {
        const PictureRect rect = PlaceOnBorder(picture, table, place);
        int covered = 0;
        for (int i = 0; i < pe_n; ++i) {
            const Element& disc = particles[i];
            // Slots without a disc are skipped.
            if (disc.exists) {
                covered +=
                    Covers(rect, view.ToDevice({disc.x, disc.y}), view.ToDeviceLength(disc.r));
            }
        }
        const auto overlapped = std::count_if(
            avoid.begin(), avoid.end(), [&](const PictureRect& r) { return rect.Overlaps(r); });
        // The third term is false only for `previous`, so among equals on overlaps and discs
        // `previous` wins. Otherwise the strict < keeps the earliest place in order.
        const std::tuple<int, int, bool> score{static_cast<int>(overlapped), covered,
                                               place != previous};
        if (score < best) {
            best = score;
            chosen = place;
        }
    }
    return chosen;
}

}  // namespace Kornbel
