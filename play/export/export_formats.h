// The data a scene can be written out as, for other tools: tables of the
// discs, the contacts and the time series, VTK PolyData for ParaView, and
// LAMMPS input. Each format writes text files; a front end saves or offers
// them for download.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/element_store.h"
#include "play/lab/lab.h"

namespace Kornbel {

enum class ExportFormat { kDiscsCsv, kContactsCsv, kSeriesCsv, kVtp, kLammps };

struct ExportFormatInfo {
    ExportFormat format;
    std::string_view name;   // as kornbel-run's --export takes it: "csv"
    std::string_view title;  // for menus: "Discs (CSV)"
    // The file name's ending; a LAMMPS export writes two files, FILE.data and
    // FILE.in, and has none.
    std::string_view extension;
};

std::span<const ExportFormatInfo> ExportFormats();
const ExportFormatInfo& InfoOf(ExportFormat format);
[[nodiscard]] std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

// A LAMMPS export of the pile tiled side by side and upward; each count in
// [1, kMaxTilesPerSide], their product at most kMaxTiles.
struct Tiling {
    static constexpr int kMaxTilesPerSide = 5000;
    static constexpr int kMaxTiles = 5000;
    int nx = 1;
    int ny = 1;
};

// One file of an export: the path it goes to is the chosen one with
// `suffix` appended ("" but for LAMMPS's ".data" and ".in").
struct ExportFile {
    std::string suffix;
    std::string text;
};

// The files of `format` for the scene. `stem` is the name, without folder,
// the LAMMPS script reads its data file by (the stem's ".data" file beside
// it); the other formats ignore it, as they ignore `tiling`.
std::vector<ExportFile> ExportScene(ExportFormat format, const ElementStore& store,
                                    const SeriesLog& series, std::string_view stem,
                                    const Tiling& tiling = {});

// Writes every file of an export, each as a save writes: a file is whole or
// untouched. Empty when done, otherwise what went wrong.
[[nodiscard]] std::string SaveExport(const std::string& path, const std::vector<ExportFile>& files);

}  // namespace Kornbel
