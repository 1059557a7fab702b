// The state part: snapshots (in memory, as text, as files), the moments of
// rewind, and the state hash.
// Code above this part includes this header only.
#pragma once

#include "play/state/exact_number.h"
#include "play/state/parameter_text.h"
#include "play/state/rewind.h"
#include "play/state/snapshot.h"
#include "play/state/snapshot_file.h"
#include "play/state/snapshot_text.h"
#include "play/state/state_hash.h"
