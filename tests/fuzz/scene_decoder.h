// Turns fuzz input into a sound mid-run scene: one of a few block layouts, the
// four walls of the box, particles (coincident and exactly touching ones among
// them) bonded into chains of one to three, and bombs. The scene satisfies the
// core's invariants before any step is run.
#pragma once

#include <memory>

#include "byte_reader.h"
#include "core/element_store.h"

namespace Kornbel::fuzz {

std::unique_ptr<ElementStore> DecodeScene(ByteReader& bytes);

}  // namespace Kornbel::fuzz
