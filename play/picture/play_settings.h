// How a front end shows the simulation, apart from the picture's size: the
// pace, the overlays and the zoom. The sandbox runs by them, and a snapshot
// (and so each moment of the way back) keeps the part a saved moment holds.
#pragma once

#include "play/time/time.h"

namespace Kornbel {

// Drawn over the scene, or beside it; all off by default.
struct OverlaySwitches {
    bool force_chains = false;  // normal contact forces as lines
    bool blasts = false;        // live blasts as fading discs
    bool info = false;          // the info panel
    bool help = false;          // the table of controls
    bool kinds = false;         // a glyph per kind inside each disc
    bool graph = false;         // the graph panel of the scene's figures
    bool parameters = false;    // the parameter panel; the arrows work it

    bool operator==(const OverlaySwitches&) const = default;
};

struct PlaySettings {
    Pace pace = Pace::kFastest;
    OverlaySwitches overlays;
    int zoom_steps = 0;  // within +-kMaxZoomSteps (view_mapping.h)

    bool operator==(const PlaySettings&) const = default;

    // These settings with what a saved moment holds taken from `saved`:
    // the pace, the zoom and the force chains, blasts and info switches. The
    // help, the kinds, the graph and the parameter panels are the viewer's own.
    PlaySettings WithSaved(const PlaySettings& saved) const {
        PlaySettings with = *this;
        with.pace = saved.pace;
        with.zoom_steps = saved.zoom_steps;
        with.overlays.force_chains = saved.overlays.force_chains;
        with.overlays.blasts = saved.overlays.blasts;
        with.overlays.info = saved.overlays.info;
        return with;
    }
    // What a saved moment holds of these settings, the rest off.
    PlaySettings Saved() const { return PlaySettings{}.WithSaved(*this); }
};

}  // namespace Kornbel
