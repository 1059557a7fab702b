#include "text_table.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace Kornbel {
namespace {

constexpr int kPadding = 4;    // pixels around the text
constexpr int kColumnGap = 8;  // pixels between the two columns
constexpr int kPanelAlpha = 220;

// Made once: matching a font by family is slow.
const QFont& TableFont() {
    static const QFont font = [] {
        QFont f("DejaVu Sans");
        f.setPixelSize(11);
        return f;
    }();
    return font;
}

}  // namespace

QImage RenderTextTable(const TextRows& rows, qreal ratio) {
    const QFontMetrics metrics(TableFont());
    int left_width = 0;
    int right_width = 0;
    for (const auto& [left, right] : rows) {
        left_width = std::max(left_width, metrics.horizontalAdvance(left));
        right_width = std::max(right_width, metrics.horizontalAdvance(right));
    }
    const int line = metrics.height();
    const QSize size(left_width + kColumnGap + right_width + 2 * kPadding,
                     line * static_cast<int>(rows.size()) + 2 * kPadding);

    QImage table(size * ratio, QImage::Format_ARGB32_Premultiplied);
    table.setDevicePixelRatio(ratio);
    table.fill(QColor(255, 255, 255, kPanelAlpha));
    QPainter painter(&table);
    painter.setFont(TableFont());
    painter.setPen(Qt::black);
    // Text drawn from its baseline, without layout: much cheaper than
    // aligning it in a box.
    int baseline = kPadding + metrics.ascent();
    for (const auto& [left, right] : rows) {
        painter.drawText(kPadding, baseline, left);
        painter.drawText(kPadding + left_width + kColumnGap, baseline, right);
        baseline += line;
    }
    return table;
}

void DrawTextTable(QImage& image, const QImage& table, TablePlace place) {
    // Logical sizes: the same place at any device pixel ratio.
    const QSize picture = image.deviceIndependentSize().toSize();
    const QSize size = table.deviceIndependentSize().toSize();
    const QPoint corner =
        place == TablePlace::kTopLeft
            ? QPoint(0, 0)
            : QPoint((picture.width() - size.width()) / 2, (picture.height() - size.height()) / 2);
    QPainter painter(&image);
    painter.drawImage(corner, table);
}

}  // namespace Kornbel
