// Runs an experiment of the play layer as kornbel-run does, for the
// validation's cases.
#pragma once

#include "play/scenes/scenes.h"

namespace Kornbel::Validation {

// Frames of `experiment` until all its `discs` are in, then `settle` frames
// more; never more than `most` frames in all.
void FillAndSettle(Experiment& experiment, int discs, int settle, int most);

}  // namespace Kornbel::Validation
