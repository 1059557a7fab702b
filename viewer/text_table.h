// A small two-column table of text on a light panel, drawn over the picture:
// the info panel and the help overlay. A table is rendered once into an
// image of its own, so one that does not change is not laid out every frame.
#pragma once

#include <QImage>
#include <array>
#include <span>
#include <vector>

#include "frame_draw.h"

namespace Kornbel {

// The table on its translucent panel, at `ratio` image pixels per logical
// pixel.
QImage RenderTextTable(std::span<const TextRow> rows, qreal ratio);

// Draws a rendered table over `image` at `place` of its logical area.
void DrawTextTable(QImage& image, const QImage& table, TablePlace place);

// The table last rendered at each place, rendered again only when its rows
// or the ratio change.
class TextTables {
public:
    const QImage& Rendered(std::span<const TextRow> rows, TablePlace place, qreal ratio);

private:
    struct Table {
        std::vector<TextRow> rows;
        QImage image;
    };
    std::array<Table, 2> tables_;  // by place
};

}  // namespace Kornbel
