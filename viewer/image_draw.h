// The frame's calls drawn on a QImage with QPainter, keeping every pixel the
// window has always drawn.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <vector>

#include "blast_sprites.h"
#include "disc_sprites.h"
#include "image_pixels.h"
#include "play/picture/picture.h"
#include "text_table.h"
#include "wall_layer.h"

namespace Kornbel {

// What the drawing keeps from frame to frame.
struct DrawCaches {
    DiscSprites discs;
    WallLayer walls;
    BlastSprites blasts;
    TextTables tables;
};

// Draws on `image` in its device pixels while it lives; the image keeps its
// device pixel ratio for whoever shows it.
class ImageDraw final : public FrameDraw {
public:
    ImageDraw(QImage& image, DrawCaches& caches);
    ~ImageDraw() override;
    ImageDraw(const ImageDraw&) = delete;
    ImageDraw& operator=(const ImageDraw&) = delete;

    void Clear(Rgba colour) override;
    void DrawSolidDisc(const SolidDisc& disc) override;
    void DrawSegments(std::span<const Segment> segments, Lines lines) override;
    void DrawTranslucentDisc(PicturePoint centre, double radius, Rgba colour) override;
    void DrawCircle(PicturePoint centre, double radius, double width, Rgba colour) override;
    void DrawTextTable(std::span<const TextRow> rows, PicturePoint corner) override;
    PictureExtent MeasureTextTable(std::span<const TextRow> rows) override;
    void FillRectangle(PicturePoint corner, PictureExtent size, Rgba colour) override;
    void DrawPolyline(std::span<const PicturePoint> points, double width, Rgba colour,
                      const Dashes& dashes) override;
    void DrawLabel(const Label& label) override;

private:
    // The painter in device pixels, begun at its first use.
    QPainter& Painter();
    const QPen& OutlinePen(double width);
    // Runs `paint`, which paints on the image with a painter of its own,
    // while the image has its device pixel ratio: the hand's marks and the
    // text tables are drawn in logical pixels, as Qt draws on a picture of
    // that ratio.
    template <class Paint>
    void PaintAtRatio(Paint&& paint);

    QImage& image_;
    DrawCaches& caches_;
    const qreal ratio_;
    ImagePixels pixels_;
    // Without transform or clip, as the sprites and the wall layer need.
    QPainter painter_;
    QPen outline_;                 // of discs and their marks, made once per width
    std::vector<QLineF> lines_;    // room for a run of lines
    std::vector<QPointF> points_;  // room for a polyline
};

}  // namespace Kornbel
