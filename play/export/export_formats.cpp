/*
 * Keeps a fixed table of the five formats, each with its command-line name, menu title and file
 * ending; lookups scan it in order. ExportScene picks a text builder by format and returns the
 * files to write. Each file carries an empty suffix, except LAMMPS, which gives a ".data" and an
 * ".in" file. SaveExport then writes the files one by one under a single chosen path.
 */
#include "play/export/export_formats.h"

#include <array>

#include "play/export/csv_tables.h"
#include "play/export/lammps_files.h"
#include "play/export/vtp_file.h"
#include "play/state/state.h"

namespace Kornbel {

namespace {

// ExportFormats hands out this order unchanged; each enumerator appears once.
constexpr std::array<ExportFormatInfo, 5> kFormats{{
    {ExportFormat::kDiscsCsv, "csv", "Discs (CSV)", ".csv"},
    {ExportFormat::kContactsCsv, "contacts-csv", "Contacts (CSV)", ".csv"},
    {ExportFormat::kSeriesCsv, "series-csv", "Time series (CSV)", ".csv"},
    {ExportFormat::kVtp, "vtp", "VTK PolyData (VTP)", ".vtp"},
    {ExportFormat::kLammps, "lammps", "LAMMPS data and input", ""},
}};

}  // namespace

std::span<const ExportFormatInfo> ExportFormats() { return kFormats; }

// An enumerator missing from the table falls back to the first entry, Discs (CSV), rather than
// failing.
const ExportFormatInfo& InfoOf(ExportFormat format) {
    for (const ExportFormatInfo& info : kFormats) {
        if (info.format == format) return info;
    }
    return kFormats.front();
}

// The match against the name column is exact and case-sensitive, so "CSV" finds nothing and gives
// nullopt.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
    for (const ExportFormatInfo& info : kFormats) {
        if (info.name == name) return info.format;
    }
    return std::nullopt;
}

std::vector<ExportFile> ExportScene(ExportFormat format, const ElementStore& store,
                                    const SeriesLog& series, std::string_view stem,
                                    const Tiling& tiling) {
    switch (format) {
        case ExportFormat::kDiscsCsv:
            return {{"", DiscsCsv(store)}};
        case ExportFormat::kContactsCsv:
            return {{"", ContactsCsv(store)}};
        case ExportFormat::kSeriesCsv:
            return {{"", SeriesCsv(series)}};
        case ExportFormat::kVtp:
            return {{"", VtpFile(store)}};
        case ExportFormat::kLammps:
            return {{".data", LammpsData(store, tiling)},
                    {".in", LammpsScript(store, stem, tiling)}};
    }
    // Reached only by a value outside the enumerators. The empty list then makes SaveExport write
    // nothing and report success.
    return {};
}

// Stops at the first file that fails and returns its message. Files already written stay: a
// failing ".in" leaves the ".data" file in place.
std::string SaveExport(const std::string& path, const std::vector<ExportFile>& files) {
    for (const ExportFile& file : files) {
        if (std::string fault = SaveTextFile(path + file.suffix, file.text); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

}  // namespace Kornbel
