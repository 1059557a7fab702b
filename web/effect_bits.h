// What an action changed, as the bits the page reads: each bit named as the
// page names it (web/site/controls.js reads them through kornbel_constants).
#pragma once

#include "play/sandbox.h"

namespace Kornbel {

enum EffectBit {
    kTimingBit = 1,       // running or pace: the page wakes its frame loop
    kZoomBit = 2,         // the scale label and the picture
    kFrameBit = 4,        // a frame was made: the labels and the picture
    kPictureBit = 8,      // the picture shows something else
    kSaveBit = 16,        // the page saves the moment
    kOpenBit = 32,        // the page opens a saved moment
    kCopyBit = 64,        // the page copies the picture
    kProjectorBit = 128,  // the page turns its projector mode on or off
    kExportBit = 256,     // the page offers the data export
};

struct NamedEffectBit {
    const char* name;
    EffectBit bit;
};
inline constexpr NamedEffectBit kEffectBits[] = {
    {"timing", kTimingBit},   {"zoom", kZoomBit},           {"frame", kFrameBit},
    {"picture", kPictureBit}, {"save", kSaveBit},           {"open", kOpenBit},
    {"copy", kCopyBit},       {"projector", kProjectorBit}, {"exportData", kExportBit},
};

inline int EffectBits(const ActionEffect& e) {
    return (e.timing ? kTimingBit : 0) | (e.zoom ? kZoomBit : 0) | (e.frame ? kFrameBit : 0) |
           (e.picture ? kPictureBit : 0) | (e.save ? kSaveBit : 0) | (e.open ? kOpenBit : 0) |
           (e.copy_picture ? kCopyBit : 0) | (e.export_data ? kExportBit : 0);
}

}  // namespace Kornbel
