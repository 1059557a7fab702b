/*
 * Carries out a frame's drawing calls on a QImage. The constructor records the image's device
 * pixel ratio and sets it to 1, so the shared painter, the sprites and the wall layer all work in
 * device pixels; the destructor ends that painter and puts the ratio back. Antialiased lines,
 * circles and text tables end the shared painter and paint with one of their own while the ratio
 * is restored, dividing device-pixel coordinates by it. The shared painter is begun again on its
 * next use, so the two kinds of call may follow each other in any order.
 */
#include "image_draw.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <cmath>

#include "crisp_lines.h"

namespace Kornbel {
namespace {

QColor ToQColor(Rgba c) { return QColor(c.r, c.g, c.b, c.a); }

// Whole pixels of the box around a circle, as an aliased fill covers them.
QRect FillBox(PicturePoint centre, double radius) {
    // QRectF::toRect rounds position and size to whole pixels: centre x 10.4 with radius 3 gives
    // left 7.4, rounded to 7, and width 6.
    return QRectF(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius).toRect();
}

// The labels' font, `size` pixels high; made once per size, since matching
// a font by family is slow.
const QFont& LabelFont(int size) {
    // One font serves every size; its pixel size changes only when a label asks for another, so a
    // reference returned earlier follows the latest size.
    static QFont font = [] {
        QFont f("DejaVu Sans");
        f.setPixelSize(10);
        return f;
    }();
    if (font.pixelSize() != size) font.setPixelSize(size);
    return font;
}

// The image in device pixels: its ratio set to 1 for the frame.
QImage& InDevicePixels(QImage& image) {
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace

// Members are set in declaration order, so ratio_ reads the image's own ratio before pixels_
// resets it to 1 through InDevicePixels.
ImageDraw::ImageDraw(QImage& image, DrawCaches& caches)
    : image_(image),
      caches_(caches),
      ratio_(image.devicePixelRatio()),
      pixels_(InDevicePixels(image)) {}

ImageDraw::~ImageDraw() {
    // The shared painter ends before the ratio is restored, so the image is no longer being
    // painted on when whoever shows it takes it back.
    if (painter_.isActive()) painter_.end();
    image_.setDevicePixelRatio(ratio_);
}

QPainter& ImageDraw::Painter() {
    // Begun on first use, and again after Clear or PaintAtRatio has ended it.
    if (!painter_.isActive()) painter_.begin(&image_);
    return painter_;
}

void ImageDraw::Clear(Rgba colour) {
    // The painter is ended before the fill; the next drawing call begins it again through
    // Painter().
    if (painter_.isActive()) painter_.end();
    image_.fill(ToQColor(colour));
}

const QPen& ImageDraw::OutlinePen(double width) {
    // The cap check also catches the default pen, which has a square cap, so even a first call at
    // width 1 builds the flat-capped pen.
    if (outline_.widthF() != width || outline_.capStyle() != Qt::FlatCap) {
        outline_ = QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap);
    }
    return outline_;
}

void ImageDraw::DrawSolidDisc(const SolidDisc& disc) {
    const QPointF centre(disc.centre.x, disc.centre.y);
    const double radius = disc.radius;
    const QRectF bounds(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // A fully transparent fill chooses the plain outline; any other fill is stamped, with the ring
    // width rounded to whole pixels (2.5 becomes 3).
    if (disc.fill.a != 0) {
        // The ring and the fill are two filled discs on whole-pixel bounds,
        // stamped from a sprite.
        caches_.discs.Draw(Painter(), pixels_, bounds.toRect(),
                           static_cast<int>(std::lround(disc.ring)),
                           qRgb(disc.fill.r, disc.fill.g, disc.fill.b));
    } else {
        // Unfilled: the whole outline shows.
        Painter().setPen(OutlinePen(disc.line));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(bounds);
    }
    // The mark from the centre to disc.mark is drawn over either kind of disc.
    Painter().setPen(OutlinePen(disc.line));
    painter_.drawLine(centre, QPointF(disc.mark.x, disc.mark.y));
}

void ImageDraw::DrawSegments(std::span<const Segment> segments, Lines lines) {
    switch (lines) {
        case Lines::kCrisp:
            // lines_ is scratch room reused from call to call.
            DrawLineRuns(Painter(), segments, lines_);
            return;
        case Lines::kWalls:
            caches_.walls.Draw(Painter(), pixels_, segments);
            return;
        case Lines::kSmooth:
            // Segment coordinates are in device pixels, so they are divided by the ratio: at ratio
            // 2, x 100 becomes 50 logical pixels, which Qt draws at device pixel 100.
            PaintAtRatio([&] {
                QPainter painter(&image_);
                painter.setRenderHint(QPainter::Antialiasing);
                for (const Segment& s : segments) {
                    painter.setPen(QPen(ToQColor(s.colour), s.width / ratio_));
                    painter.drawLine(QPointF(s.from.x / ratio_, s.from.y / ratio_),
                                     QPointF(s.to.x / ratio_, s.to.y / ratio_));
                }
            });
            return;
    }
}

void ImageDraw::DrawTranslucentDisc(PicturePoint centre, double radius, Rgba colour) {
    // The blast disc is stamped aliased on the whole-pixel box that FillBox rounds out.
    caches_.blasts.Draw(Painter(), pixels_, FillBox(centre, radius), ToQColor(colour));
}

void ImageDraw::DrawCircle(PicturePoint centre, double radius, double width, Rgba colour) {
    PaintAtRatio([&] {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ToQColor(colour), width / ratio_));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(centre.x / ratio_, centre.y / ratio_), radius / ratio_,
                            radius / ratio_);
    });
}

void ImageDraw::DrawTextTable(std::span<const TextRow> rows, PicturePoint corner) {
    // The table image is rendered at the image's ratio and kept by the cache; its corner is given
    // in logical pixels.
    const QImage& table = caches_.tables.Rendered(rows, ratio_);
    PaintAtRatio([&] {
        QPainter painter(&image_);
        painter.drawImage(QPointF(corner.x / ratio_, corner.y / ratio_), table);
    });
}

PictureExtent ImageDraw::MeasureTextTable(std::span<const TextRow> rows) {
    const QImage& table = caches_.tables.Rendered(rows, ratio_);
    // QImage::width and height count pixels, not logical pixels, so the extent matches the
    // device-pixel coordinates of the other calls.
    return {static_cast<double>(table.width()), static_cast<double>(table.height())};
}

void ImageDraw::FillRectangle(PicturePoint corner, PictureExtent size, Rgba colour) {
    Painter().fillRect(QRectF(corner.x, corner.y, size.width, size.height), ToQColor(colour));
}

void ImageDraw::DrawPolyline(std::span<const PicturePoint> points, double width, Rgba colour,
                             const Dashes& dashes) {
    // Fewer than two points draw nothing.
    if (points.size() < 2) return;
    points_.clear();
    for (const PicturePoint& p : points) points_.emplace_back(p.x, p.y);
    QPen pen(ToQColor(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    if (!dashes.Solid()) {
        // Qt counts dashes in pen widths.
        QVector<qreal> pattern;
        // Lengths in pixels become multiples of the width: width 2 with lengths 6 and 4 gives the
        // pattern 3, 2.
        for (const double length : dashes.lengths) pattern.push_back(length / width);
        pen.setDashPattern(pattern);
    }
    QPainter& painter = Painter();
    // save and restore keep the antialiasing hint and this pen from staying on the shared painter
    // for the sprites and later calls.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.drawPolyline(points_.data(), static_cast<int>(points_.size()));
    painter.restore();
}

void ImageDraw::DrawLabel(const Label& label) {
    const QFont& font = LabelFont(static_cast<int>(std::lround(label.size)));
    const QString text =
        QString::fromUtf8(label.text.data(), static_cast<qsizetype>(label.text.size()));
    double x = label.at.x;
    // Centred text shifts left by half its advance, right-aligned text by all of it: advance 40
    // centred at x 100 starts at 80.
    if (label.align != Align::kLeft) {
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        x -= label.align == Align::kCentre ? width / 2 : width;
    }
    QPainter& painter = Painter();
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(label.colour));
    // The y of label.at is the text's baseline.
    painter.drawText(QPointF(x, label.at.y), text);
    painter.restore();
}

template <class Paint>
void ImageDraw::PaintAtRatio(Paint&& paint) {
    // A paint device takes one active painter at a time, so the shared one is ended before another
    // paints.
    if (painter_.isActive()) painter_.end();
    image_.setDevicePixelRatio(ratio_);
    paint();
    // The ratio goes back to 1 so that Painter() next begins in device pixels again.
    image_.setDevicePixelRatio(1);
}

}  // namespace Kornbel
