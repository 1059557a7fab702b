// The parameter panel: a table of the parameters in force (time/parameters.h)
// with their units, the specified values marked by a star, the restitution
// each damping gives, the picked row marked by an arrow and the keys that
// work it.
#pragma once

#include <vector>

#include "play/picture/frame_draw.h"
#include "play/time/time.h"

namespace Kornbel {

// The panel's rows for `parameters`, with table row `picked` marked.
std::vector<TextRow> ParameterPanelRows(const Parameters& parameters, int picked);

// `parameters` with table row `row` one step up (`steps` 1) or down (-1),
// within its range; a switch turns over.
Parameters StepParameter(const Parameters& parameters, int row, int steps);

}  // namespace Kornbel
