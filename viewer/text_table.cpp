#include "text_table.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <utility>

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

QImage RenderTextTable(std::span<const TextRow> rows, qreal ratio) {
    const QFontMetrics metrics(TableFont());
    int left_width = 0;
    int right_width = 0;
    std::vector<std::pair<QString, QString>> texts;
    texts.reserve(rows.size());
    for (const TextRow& row : rows) {
        texts.emplace_back(QString::fromStdString(row.left), QString::fromStdString(row.right));
        left_width = std::max(left_width, metrics.horizontalAdvance(texts.back().first));
        right_width = std::max(right_width, metrics.horizontalAdvance(texts.back().second));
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
    for (const auto& [left, right] : texts) {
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

const QImage& TextTables::Rendered(std::span<const TextRow> rows, TablePlace place, qreal ratio) {
    Table& table = tables_[static_cast<std::size_t>(place)];
    if (table.image.isNull() || table.image.devicePixelRatio() != ratio ||
        !std::equal(rows.begin(), rows.end(), table.rows.begin(), table.rows.end())) {
        table.rows.assign(rows.begin(), rows.end());
        table.image = RenderTextTable(rows, ratio);
    }
    return table.image;
}

}  // namespace Kornbel
