// How every label of the window writes a number.
#pragma once

#include <QString>

namespace Kornbel {

// Shortest text of `value` at 15 significant digits: 5 -> "5", 0.05 -> "0.05",
// 1/3 -> "0.333333333333333". Always with a '.' whatever the locale.
QString NumberText(double value);

}  // namespace Kornbel
