// The mark of a held disc: a thin line from its centre to the cursor.
#pragma once

#include <QImage>

#include "picture_mapping.h"

namespace Kornbel {

void DrawGrabMark(QImage& image, const PictureView& view, WorldPoint disc, WorldPoint cursor);

}  // namespace Kornbel
