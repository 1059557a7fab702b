// The scenes a run can hold, by name: the box of the window ("kornbel"), and
// the experiments built around it, each with its number of discs.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "core/physics.h"

namespace Kornbel {

class Experiment;

// What an experiment's user sets besides its discs and physics: the
// outlet of a silo, the speed of a drum.
struct SceneControl {
    std::string_view key;    // its name in kornbel-run --set
    std::string_view label;  // its name in the panel
    std::string_view unit;   // empty for a number without unit
    double min, max;         // the values allowed
    double value;            // the value it starts with
};

struct SceneRow {
    std::string_view key;    // its name in kornbel-run --scene
    std::string_view title;  // its name in menus and the help
    std::string_view shows;  // what it shows, in a line
    // Discs it holds: the default, and the range --discs may set; 0 for the
    // box, whose drops decide.
    int discs, min_discs, max_discs;
    // The physics it starts with, which --set may change.
    Physics physics;
    // Builds the experiment with a number of discs in that range and a value
    // in range for each of its controls; null for the box, which the
    // sandbox runs.
    std::unique_ptr<Experiment> (*make)(int discs, const Physics& physics,
                                        std::span<const double> controls);
    std::span<const SceneControl> controls = {};
};

// The control of `scene` named `key`, or null.
const SceneControl* FindControl(const SceneRow& scene, std::string_view key);

// Every scene; the box first.
std::span<const SceneRow> SceneTable();

// The row of `key`, or null.
const SceneRow* FindScene(std::string_view key);

// The box's row.
const SceneRow& BoxScene();

}  // namespace Kornbel
