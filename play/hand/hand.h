// The hand part: the pointer's track, picking and holding a disc, hand-set
// blasts, and the speeds and energies that keep what the hand does safe.
// Code above this part includes this header only.
#pragma once

#include "play/hand/blast_click.h"
#include "play/hand/disc_grab.h"
#include "play/hand/disc_pick.h"
#include "play/hand/hand_energy.h"
#include "play/hand/pointer_track.h"
#include "play/hand/safe_speed.h"
#include "play/hand/world_point.h"
