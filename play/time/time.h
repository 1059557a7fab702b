// The time part: the window's frame schedule (a tick's drop and time steps),
// the pacing of frames on a clock and the frame rates measured.
// Code above this part includes this header only.
#pragma once

#include "play/time/frame_pacer.h"
#include "play/time/frame_rate_meter.h"
#include "play/time/frame_schedule.h"
#include "play/time/parameters.h"
