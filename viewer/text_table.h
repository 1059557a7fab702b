// A small two-column table of text on a light panel, drawn over the picture:
// the info panel and the help overlay. A table is rendered once into an
// image of its own, so one that does not change is not laid out every frame.
#pragma once

#include <QImage>
#include <array>
#include <span>
#include <vector>

#include "play/picture/picture.h"

namespace Kornbel {

// The table on its translucent panel, at `ratio` image pixels per logical
// pixel.
QImage RenderTextTable(std::span<const TextRow> rows, qreal ratio);

// The last few tables rendered: one whose rows and ratio have not changed
// is not rendered again.
class TextTables {
public:
    const QImage& Rendered(std::span<const TextRow> rows, qreal ratio);

private:
    struct Table {
        std::vector<TextRow> rows;
        QImage image;
        long long used = 0;  // when last asked for
    };
    // Room for every table of a frame: the info panel, the help and the
    // force chains' label.
    std::array<Table, 4> tables_;
    long long uses_ = 0;
};

}  // namespace Kornbel
