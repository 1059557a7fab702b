// The walls of the scene, drawn once per view and replayed from then on.
#pragma once

#include <QImage>
#include <QSize>
#include <vector>

#include "image_pixels.h"
#include "kornbel.h"
#include "view_mapping.h"

class QPainter;

namespace Kornbel {

// Draws each present wall of `walls[0, wa_n)` as a black line across the
// whole view.
void DrawWalls(QPainter& painter, const ViewMapping& view, const Element* walls, int wa_n);

// Walls are aliased lines of one opaque colour, so what DrawWalls does to an
// image is to blacken a set of pixels that depends only on the walls, the
// view and the image size. That set is found once, by drawing on a blank
// image, and blackened directly for as long as none of these changes.
class WallLayer {
public:
    // Draws on `image`, which `painter` paints on without transform or clip,
    // what DrawWalls draws.
    void Draw(QPainter& painter, const ImagePixels& image, const ViewMapping& view,
              const Element* walls, int wa_n);

private:
    // What a wall's line depends on.
    struct WallPlace {
        bool exists;
        double x, y, theta, r;
        bool operator==(const WallPlace&) const = default;
    };
    // Pixels [begin, end) of one image row.
    struct Run {
        int row, begin, end;
    };
    bool Matches(const QSize& size, const ViewMapping& view, const Element* walls, int wa_n) const;
    void Capture(const QSize& size, const ViewMapping& view, const Element* walls, int wa_n);

    // The walls, view and image size the runs were found for.
    std::vector<WallPlace> walls_;
    ViewMapping view_{};
    QSize size_;
    // Set when the capture found only black and untouched pixels.
    bool captured_ = false;
    std::vector<Run> runs_;
};

}  // namespace Kornbel
