// Reading frames back: colours by name, so a failure prints "#ff0000".
#pragma once

#include <QColor>
#include <QImage>
#include <string>

namespace Kornbel::testing {

inline const std::string kBlack = "#000000";
inline const std::string kWhite = "#ffffff";
inline const std::string kRed = "#ff0000";
inline const std::string kGreen = "#008000";
inline const std::string kYellow = "#ffff00";
inline const std::string kBlue = "#0000ff";
inline const std::string kPurple = "#800080";

inline std::string ColourAt(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y)).name().toStdString();
}

// Number of pixels in column x, over the whole height, that are not black.
inline int NonBlackInColumn(const QImage& image, int x) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) count += ColourAt(image, x, y) != kBlack;
    return count;
}

// Number of pixels in row y, over the whole width, that are not black.
inline int NonBlackInRow(const QImage& image, int y) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += ColourAt(image, x, y) != kBlack;
    return count;
}

}  // namespace Kornbel::testing
