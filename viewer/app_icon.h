// Kornbel's icon: discs of the six kinds in an open box, each with its black
// ring and mark, on a white tile. The window shows it, and the build writes
// it as the PNG that the desktop entry names.
#pragma once

#include <QImage>

namespace Kornbel {

// The icon, `size` pixels square, with a transparent surround.
QImage DrawAppIcon(int size);

}  // namespace Kornbel
