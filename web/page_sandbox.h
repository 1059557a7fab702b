// The page's one running simulation, shared by every C API file of the
// browser module.
#pragma once

#include "play/sandbox.h"

namespace Kornbel {

// The window's picture area, in the page's logical pixels: the page scales
// the whole window to the viewport, not the view.
inline constexpr double kPageSide = 450;

// Made on first use: the starting scene, stopped, the picture at its home
// zoom, the kinds overlay on, and a frame per display refresh, since a
// browser has no 1 ms timer.
Sandbox& PageSandbox();

}  // namespace Kornbel
