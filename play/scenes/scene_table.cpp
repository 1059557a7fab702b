/*
 * A fixed table of the scenes a run can choose from, with lookups over it. Each row pairs a
 * scene's key and descriptions with its disc counts, starting physics, a factory and its controls.
 * Callers find a row by key, check the user's values against its ranges, and then call `make`; a
 * null `make` marks the box.
 */
#include "play/scenes/scene_table.h"

#include <algorithm>
#include <array>

#include "play/scenes/drum.h"
#include "play/scenes/heap.h"
#include "play/scenes/janssen_column.h"

namespace Kornbel {

namespace {

// The box row comes first because BoxScene returns the front row. Its disc counts are zero and its
// `make` is null. The heap also starts from kSpecifiedPhysics rather than physics of its own.
constexpr std::array kRows{
    SceneRow{"kornbel", "Kornbel", "discs drop into the box, bond and burst", 0, 0, 0,
             kSpecifiedPhysics, nullptr},
    SceneRow{"janssen", "Janssen column",
             "a column filled row by row: the floor's load saturates with the fill height",
             JanssenColumn::kDiscs, JanssenColumn::kMinDiscs, JanssenColumn::kMaxDiscs,
             JanssenColumn::kPhysics,
             [](int discs, const Physics& physics,
                std::span<const double>) -> std::unique_ptr<Experiment> {
                 // The Janssen column ignores the control values, since its row lists no controls.
                 return std::make_unique<JanssenColumn>(discs, physics);
             }},
    SceneRow{"heap", "Heap", "discs poured onto a wide floor: the heap's sides keep one angle",
             Heap::kDiscs, Heap::kMinDiscs, Heap::kMaxDiscs, kSpecifiedPhysics,
             [](int discs, const Physics& physics, std::span<const double>)
                 -> std::unique_ptr<Experiment> { return std::make_unique<Heap>(discs, physics); }},
    SceneRow{"drum", "Rotating drum",
             "a drum turning faster rolls, cascades, cataracts and centrifuges its discs",
             Drum::kDiscs, Drum::kMinDiscs, Drum::kMaxDiscs, Drum::kPhysics,
             [](int discs, const Physics& physics,
                std::span<const double> controls) -> std::unique_ptr<Experiment> {
                 // Reads only the first control value, so a caller must pass at least one value,
                 // in the order of Drum::kControls.
                 return std::make_unique<Drum>(discs, physics, controls[0]);
             },
             Drum::kControls},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const SceneRow> SceneTable() { return kRows; }

// A linear search by exact key match. The returned pointer points into the static table.
const SceneRow* FindScene(std::string_view key) {
    const auto row =
        std::find_if(kRows.begin(), kRows.end(), [&](const SceneRow& r) { return r.key == key; });
    return row == kRows.end() ? nullptr : &*row;
}

const SceneRow& BoxScene() { return kRows.front(); }

// Compares keys exactly and returns the first match in the row's control order; a row with no
// controls always yields null.
const SceneControl* FindControl(const SceneRow& scene, std::string_view key) {
    const auto control = std::find_if(scene.controls.begin(), scene.controls.end(),
                                      [&](const SceneControl& c) { return c.key == key; });
    return control == scene.controls.end() ? nullptr : &*control;
}

}  // namespace Kornbel
