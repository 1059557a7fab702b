/*
 * Paints rows of two texts as two aligned columns on a translucent white panel, and keeps the last
 * few panels painted. RenderTextTable sizes each column to its widest text in the one shared font,
 * then draws each row on its own baseline. TextTables::Rendered returns a kept panel while its
 * rows and ratio match, and otherwise repaints the least recently asked-for slot.
 */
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

constexpr int kPadding = TextTableMetrics::kPadding;      // logical pixels
constexpr int kColumnGap = TextTableMetrics::kColumnGap;  // logical pixels
constexpr int kPanelAlpha = 220;

// Made once: matching a font by family is slow.
const QFont& TableFont() {
    static const QFont font = [] {
        QFont f("DejaVu Sans");
        f.setPixelSize(TextTableMetrics::kFontSize);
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
    // Logical size: the width adds the gap and both paddings to the widest left and right texts,
    // and for two rows the height is 2 * line + 2 * kPadding.
    const QSize size(left_width + kColumnGap + right_width + 2 * kPadding,
                     line * static_cast<int>(rows.size()) + 2 * kPadding);

    // The image is in device pixels and tagged with the ratio, so the painter below still works in
    // logical pixels; a 100 by 40 panel at ratio 1.5 becomes 150 by 60 pixels.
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

const QImage& TextTables::Rendered(std::span<const TextRow> rows, qreal ratio) {
    const auto same = [&](const Table& table) {
        // A slot never filled holds a null image, so it cannot match a request, not even one with
        // no rows.
        return !table.image.isNull() && table.image.devicePixelRatio() == ratio &&
               std::equal(rows.begin(), rows.end(), table.rows.begin(), table.rows.end());
    };
    auto found = std::find_if(tables_.begin(), tables_.end(), same);
    if (found == tables_.end()) {
        // The one least recently asked for makes room.
        found = std::min_element(tables_.begin(), tables_.end(),
                                 [](const Table& a, const Table& b) { return a.used < b.used; });
        found->rows.assign(rows.begin(), rows.end());
        found->image = RenderTextTable(rows, ratio);
    }
    found->used = ++uses_;
    return found->image;
}

}  // namespace Kornbel
