// The picture part: the draw interface a front end implements, the camera
// and its view mapping between world and pixels, what a frame shows, and the panels
// (info, help, graph) with their places.
// Code above this part includes this header only.
#pragma once

#include "play/picture/camera.h"
#include "play/picture/frame_draw.h"
#include "play/picture/frame_picture.h"
#include "play/picture/graph_panel.h"
#include "play/picture/info_panel.h"
#include "play/picture/kind_marks.h"
#include "play/picture/parameter_panel.h"
#include "play/picture/play_settings.h"
#include "play/picture/table_place.h"
#include "play/picture/view_mapping.h"
