// A small two-column table of text on a light panel, drawn over the picture:
// the info panel and the help overlay.
#pragma once

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace Kornbel {

using TextRows = std::vector<std::pair<QString, QString>>;

enum class TablePlace { kTopLeft, kCentre };

void DrawTextTable(QImage& image, const TextRows& rows, TablePlace place);

}  // namespace Kornbel
