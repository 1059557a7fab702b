// The scene as LAMMPS input: a data file (atom_style sphere, the discs'
// diameters, densities, positions and velocities; atom type = kind + 1) and
// an input script that runs it with gran/hooke/history in two dimensions,
// Kornbel's constants converted (lammps_conversion.h), the box's walls as
// wall/gran planes. Bonds, bursts and blasts have no LAMMPS counterpart and
// are left out; the script says so.
#pragma once

#include <string>
#include <string_view>

#include "core/element_store.h"
#include "play/export/export_formats.h"

namespace Kornbel {

// The discs of every tile of `tiling`: tile (tx, ty) is the scene moved tx
// box widths to the right and ty pile heights up (the height of its highest
// disc's top over the floor, at most the box's), each with a gap, inside
// one box that holds them all. The discs of an upper tile fall onto the pile
// below as far as its top is uneven.
std::string LammpsData(const ElementStore& store, const Tiling& tiling);

// The script for the data file `stem`.data beside it: `lmp -in stem.in` in
// that folder runs 2000 steps (-var steps N runs N).
std::string LammpsScript(const ElementStore& store, std::string_view stem, const Tiling& tiling);

// Empty when LAMMPS reads `stem`.data as a plain word: letters, digits and
// "._-+" only, not empty; otherwise why not.
[[nodiscard]] std::string LammpsStemFault(std::string_view stem);

}  // namespace Kornbel
