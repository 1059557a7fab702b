// The scenes part's face: the table of scenes and the experiments built
// around the box.
#pragma once

#include "play/scenes/drum.h"
#include "play/scenes/experiment.h"
#include "play/scenes/heap.h"
#include "play/scenes/janssen_column.h"
#include "play/scenes/scene_table.h"
