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

QFont TableFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    return font;
}

}  // namespace

void DrawTextTable(QImage& image, const TextRows& rows, TablePlace place) {
    QPainter painter(&image);
    painter.setFont(TableFont());
    const QFontMetrics metrics(painter.font());

    int left_width = 0;
    int right_width = 0;
    for (const auto& [left, right] : rows) {
        left_width = std::max(left_width, metrics.horizontalAdvance(left));
        right_width = std::max(right_width, metrics.horizontalAdvance(right));
    }
    const int line = metrics.height();
    const QSize size(left_width + kColumnGap + right_width + 2 * kPadding,
                     line * static_cast<int>(rows.size()) + 2 * kPadding);
    // Logical size: the same place at any device pixel ratio.
    const QSize picture = image.deviceIndependentSize().toSize();
    const QPoint corner =
        place == TablePlace::kTopLeft
            ? QPoint(0, 0)
            : QPoint((picture.width() - size.width()) / 2, (picture.height() - size.height()) / 2);

    painter.fillRect(QRect(corner, size), QColor(255, 255, 255, kPanelAlpha));
    painter.setPen(Qt::black);
    int y = corner.y() + kPadding;
    for (const auto& [left, right] : rows) {
        const int x = corner.x() + kPadding;
        painter.drawText(QRect(x, y, left_width, line), Qt::AlignLeft | Qt::AlignVCenter, left);
        painter.drawText(QRect(x + left_width + kColumnGap, y, right_width, line),
                         Qt::AlignLeft | Qt::AlignVCenter, right);
        y += line;
    }
}

}  // namespace Kornbel
