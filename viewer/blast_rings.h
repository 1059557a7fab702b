// Blasts set off by hand, each drawn as an orange ring that fades over its
// life, whether the blast overlay is on or not.
#pragma once

#include <QImage>

#include "blast_click.h"
#include "picture_mapping.h"

namespace Kornbel {

void DrawBlastRings(QImage& image, const PictureView& view, const HandBlasts& blasts);

}  // namespace Kornbel
