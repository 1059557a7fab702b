// The lab part: what the scene measures, its contacts, figures and energy,
// and the time series of them.
// Code above this part includes this header only.
#pragma once

#include "play/lab/contact_figures.h"
#include "play/lab/scene_contacts.h"
#include "play/lab/scene_energy.h"
#include "play/lab/series_log.h"
