// Settled scenes for the benchmarks, built and settled by the Kornbel core
// itself, with the window's block sizes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/constants.h"
#include "core/element_store.h"
#include "play/time/time.h"

namespace KornbelBench {

// Every scene but the scaling ones has the window's blocks and uses as many
// particle slots as it has discs.
using Kornbel::kDiscRadius;
using Kornbel::kGravity;
using Kornbel::kWindowBlocks;

using Kornbel::kTimeStep;

// An upright box centred on the origin.
struct Box {
    double width;
    double height;

    double Left() const { return -width / 2; }
    double Right() const { return width / 2; }
    double Bottom() const { return -height / 2; }
    double Top() const { return height / 2; }
};

// The window's box, and one as wide but twice as tall.
inline constexpr Box kStandardBox{2 * Kornbel::kBoxHalfWidth, 2 * Kornbel::kBoxHalfHeight};
inline constexpr Box kTallBox{2 * Kornbel::kBoxHalfWidth, 4 * Kornbel::kBoxHalfHeight};

struct SceneRecipe {
    std::string name;  // label in benchmark names
    int discs;
    Box box;
    bool full_blocks;  // every glue slot holds a bond and every bomb slot a bomb
    Kornbel::BlockSizes blocks = kWindowBlocks;
};

// The measured scenes with the window's blocks, smallest first.
const std::vector<SceneRecipe>& BenchScenes();

// The scaling scenes: 4, 8 and 16 times the 100 discs of the window's box in
// a box as many times as wide and just as tall, so that the pile keeps its
// height; each has a particle slot per disc and the window's glue and bomb
// blocks.
const std::vector<SceneRecipe>& ScalingScenes();

// A fresh copy of the settled scene. The first call for a scene builds and
// settles it, which takes a few seconds; later calls only copy.
std::unique_ptr<Kornbel::ElementStore> SettledScene(const SceneRecipe& recipe);

// Touching particle-particle and particle-wall pairs.
int CountContacts(const Kornbel::ElementStore& store);

}  // namespace KornbelBench
