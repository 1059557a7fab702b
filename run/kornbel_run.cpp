// kornbel-run: the window's frame schedule with no window, for scripts,
// batch runs and bug reports. Starts from a snapshot or the starting scene,
// runs frames, and at the end saves the snapshot, writes the scene out for
// other tools or prints the state hash. Runs the experiments around the box
// the same way.
#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "play/export/export.h"
#include "play/sandbox.h"
#include "play/scenes/scenes.h"
#include "play/state/state.h"
#include "play/time/time.h"

namespace {

using namespace Kornbel;

constexpr const char* kUsage =
    "Usage: kornbel-run [--scene NAME [--discs N]] [--open FILE] [--set NAME=VALUE]...\n"
    "                   [--frames N] [--save FILE]\n"
    "                   [--export FORMAT --out FILE [--replicate NX,NY]] [--hash] [--figures]\n"
    "Runs Kornbel's frame schedule with no window: on every 80th frame a disc\n"
    "drops in, and every frame runs ten time steps of 0.005 s.\n"
    "\n"
    "  --scene NAME  the scene to run: kornbel (the box, the default) or an\n"
    "                experiment; --scene help lists them. An experiment runs\n"
    "                its frames the same way, with glue and bursts off; it\n"
    "                has no snapshots yet, so --open, --save, series-csv and\n"
    "                lammps go with the box only\n"
    "  --discs N     how many discs the experiment holds (its default and\n"
    "                range: --scene help)\n"
    "  --open FILE   start from the snapshot FILE (.kornbel) instead of the\n"
    "                starting scene\n"
    "  --set NAME=VALUE  change a parameter of the physics, after --open, or\n"
    "                an experiment's control (--scene help lists them);\n"
    "                repeatable. --set help lists them with their units,\n"
    "                ranges and specified values\n"
    "  --frames N    run N frames (default 0)\n"
    "  --save FILE   write the snapshot of the end state to FILE\n"
    "  --export FORMAT  write the end state for other tools to --out FILE:\n"
    "                csv           the discs, a line each\n"
    "                contacts-csv  the contacts, a line each\n"
    "                series-csv    the scene's figures after each frame run\n"
    "                              (the last 60 s of simulated time)\n"
    "                vtp           discs and contacts as VTK PolyData\n"
    "                lammps        FILE.data and FILE.in: lmp -in FILE.in\n"
    "                              in FILE's folder runs the scene\n"
    "  --replicate NX,NY  with --export lammps: the pile tiled NX times\n"
    "                side by side and NY times upward (NX * NY <= 5000)\n"
    "  --hash        print the end state's hash: 16 hex digits on a line\n"
    "  --figures     print what the experiment measures, a line each\n"
    "  --help        show this help\n"
    "\n"
    "A bad option or file exits with status 2 and a message.\n";

struct Options {
    const SceneRow* scene = &BoxScene();
    std::optional<int> discs;
    bool list_scenes = false;
    bool figures = false;
    std::optional<std::string> open, save, out;
    std::optional<ExportFormat> format;
    std::vector<std::pair<std::string, std::string>> sets;  // name, value, in order
    bool list_parameters = false;
    Tiling tiling;
    std::int64_t frames = 0;
    bool replicate = false;
    bool hash = false;
    bool help = false;
};

// The last part of a path, after its folders.
std::string FileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The parameters, a line each: name, range, unit and specified value.
std::string ParameterList() {
    std::string out = "Parameters for --set NAME=VALUE (a switch takes on or off):\n";
    for (const ParameterRow& row : ParameterTable()) {
        std::string line = "  ";
        line += row.key;
        line.resize(std::max<std::size_t>(line.size() + 1, 29), ' ');
        line += ValueText(row, row.min);
        line += " to ";
        line += ValueText(row, row.max);
        if (!row.unit.empty()) {
            line += ' ';
            line += row.unit;
        }
        line += ", specified ";
        line += ValueText(row, row.Specified());
        out += line;
        out += '\n';
    }
    return out;
}

// Exits with status 2 after the message.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "kornbel-run: %s\n", message.c_str());
    return 2;
}

// "NX,NY" within the tiling's bounds.
std::optional<Tiling> ParseTiling(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto count = [](const std::string& part) -> std::optional<int> {
        if (part.empty() || part.size() > 4 ||
            part.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        const int n = std::stoi(part);
        if (n < 1 || n > Tiling::kMaxTilesPerSide) return std::nullopt;
        return n;
    };
    const std::optional<int> nx = count(text.substr(0, comma));
    const std::optional<int> ny = count(text.substr(comma + 1));
    if (!nx || !ny || *nx * *ny > Tiling::kMaxTiles) return std::nullopt;
    return Tiling{*nx, *ny};
}

// Empty when the export options go together; otherwise what is wrong.
// The scenes' names, for messages: "kornbel, janssen".
std::string SceneNames() {
    std::string out;
    for (const SceneRow& row : SceneTable()) {
        if (!out.empty()) out += ", ";
        out += row.key;
    }
    return out;
}

// The scenes, a line each: name, discs and what it shows.
std::string SceneList() {
    std::string out = "Scenes for --scene NAME:\n";
    for (const SceneRow& row : SceneTable()) {
        std::string line = "  ";
        line += row.key;
        line.resize(std::max<std::size_t>(line.size() + 1, 12), ' ');
        if (row.make != nullptr) {
            line += std::to_string(row.discs) + " discs (--discs " + std::to_string(row.min_discs) +
                    " to " + std::to_string(row.max_discs) + "): ";
        }
        line += row.shows;
        out += line + '\n';
        for (const SceneControl& control : row.controls) {
            out += "            --set " + std::string(control.key) + "=VALUE  " +
                   std::string(control.label) + ", " + ExactDecimal(control.min) + " to " +
                   ExactDecimal(control.max) + (control.unit.empty() ? "" : " ") +
                   std::string(control.unit) + ", " + ExactDecimal(control.value) + " unless set\n";
        }
    }
    return out;
}

// Whether setting `row` changes only what an experiment runs with: gravity
// and the contact laws, not the box's drops or its glue and bursts.
bool ActsOnExperiments(const ParameterRow& row) {
    Parameters changed;
    row.set(changed, row.max == row.Specified() ? row.min : row.max);
    Parameters physics_only;
    physics_only.physics = changed.physics;
    return changed == physics_only && changed.physics.glue == kSpecifiedPhysics.glue &&
           changed.physics.bursts == kSpecifiedPhysics.bursts;
}

// What the chosen scene does not take among the options, if anything.
std::string SceneFault(const Options& o) {
    const SceneRow& scene = *o.scene;
    if (scene.make == nullptr) {
        if (o.discs) return "--discs goes with an experiment (--scene help)";
        if (o.figures) return "--figures goes with an experiment (--scene help)";
        return {};
    }
    const std::string name(scene.key);
    if (o.open || o.save) {
        return "the " + name + " scene has no snapshots yet: --open and --save go with the box";
    }
    if (o.format == ExportFormat::kSeriesCsv || o.format == ExportFormat::kLammps) {
        return "the " + name + " scene exports csv, contacts-csv and vtp";
    }
    if (o.discs && (*o.discs < scene.min_discs || *o.discs > scene.max_discs)) {
        return "--discs " + std::to_string(*o.discs) + " is outside " +
               std::to_string(scene.min_discs) + " to " + std::to_string(scene.max_discs) +
               " for the " + name + " scene";
    }
    for (const auto& [key, value] : o.sets) {
        if (const SceneControl* control = FindControl(scene, key)) {
            char* end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !std::isfinite(v)) {
                return "--set " + key + " needs a number, not '" + value + "'";
            }
            if (v < control->min || v > control->max) {
                return "--set " + key + " = " + value + " is outside " +
                       ExactDecimal(control->min) + " to " + ExactDecimal(control->max);
            }
            continue;
        }
        const ParameterRow* row = FindParameter(key);
        if (row != nullptr && !ActsOnExperiments(*row)) {
            return "--set " + key + " goes with the box, not the " + name + " scene";
        }
    }
    return {};
}

std::string ExportFault(const Options& o) {
    if (o.format.has_value() != o.out.has_value()) return "--export and --out go together";
    if (o.replicate && o.format != ExportFormat::kLammps) {
        return "--replicate goes with --export lammps";
    }
    if (o.format == ExportFormat::kLammps) return LammpsStemFault(FileName(*o.out));
    return {};
}

// The options, or a message saying what is wrong with them.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int k = 1; k < argc; ++k) {
        std::string_view arg = argv[k];
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
            value = std::string(arg.substr(eq + 1));
            arg = arg.substr(0, eq);
        }
        const bool takes_value = arg == "--open" || arg == "--save" || arg == "--frames" ||
                                 arg == "--export" || arg == "--out" || arg == "--replicate" ||
                                 arg == "--set" || arg == "--scene" || arg == "--discs";
        if (takes_value && !value) {
            if (k + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            value = argv[++k];
        } else if (!takes_value && value) {
            error = std::string(arg) + " takes no value";
            return std::nullopt;
        }
        if (arg == "--scene") {
            if (*value == "help") {
                o.list_scenes = true;
                continue;
            }
            o.scene = FindScene(*value);
            if (o.scene == nullptr) {
                error = "--scene takes " + SceneNames() + ", not '" + *value + "'";
                return std::nullopt;
            }
        } else if (arg == "--discs") {
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(value->c_str(), &end, 10);
            if (value->empty() || *end != '\0' || errno != 0 || n < 0 || n > INT_MAX) {
                error = "--discs needs a whole number of discs, not '" + *value + "'";
                return std::nullopt;
            }
            o.discs = static_cast<int>(n);
        } else if (arg == "--figures") {
            o.figures = true;
        } else if (arg == "--open") {
            o.open = *value;
        } else if (arg == "--set") {
            if (*value == "help") {
                o.list_parameters = true;
                continue;
            }
            const std::size_t eq = value->find('=');
            if (eq == std::string::npos) {
                error = "--set needs NAME=VALUE, not '" + *value + "'";
                return std::nullopt;
            }
            o.sets.emplace_back(value->substr(0, eq), value->substr(eq + 1));
        } else if (arg == "--save") {
            o.save = *value;
        } else if (arg == "--frames") {
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(value->c_str(), &end, 10);
            if (value->empty() || *end != '\0' || errno != 0 || n < 0) {
                error = "--frames needs a whole number of frames, 0 or more, not '" + *value + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (arg == "--export") {
            o.format = ExportFormatNamed(*value);
            if (!o.format) {
                error = "--export takes csv, contacts-csv, series-csv, vtp or lammps, not '" +
                        *value + "'";
                return std::nullopt;
            }
        } else if (arg == "--out") {
            o.out = *value;
        } else if (arg == "--replicate") {
            const std::optional<Tiling> tiling = ParseTiling(*value);
            if (!tiling) {
                error = "--replicate needs NX,NY: whole numbers from 1 to " +
                        std::to_string(Tiling::kMaxTilesPerSide) + " whose product is at most " +
                        std::to_string(Tiling::kMaxTiles) + ", not '" + *value + "'";
                return std::nullopt;
            }
            o.tiling = *tiling;
            o.replicate = true;
        } else if (arg == "--hash") {
            o.hash = true;
        } else if (arg == "--help") {
            o.help = true;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return o;
}

// The parameters of `o`'s --set options, from `start`; a message when one
// is refused.
std::optional<Parameters> SetParameters(const Options& o, Parameters start, std::string& fault) {
    for (const auto& [name, value] : o.sets) {
        if (FindControl(*o.scene, name) != nullptr) continue;
        fault = SetParameter(start, name, value);
        if (!fault.empty()) {
            fault = "--set " + fault + " (see kornbel-run --set help)";
            return std::nullopt;
        }
    }
    return start;
}

// Runs an experiment: its frames, then its export, hash and figures.
int RunExperiment(const Options& o) {
    std::string fault;
    Parameters start;
    start.physics = o.scene->physics;
    const std::optional<Parameters> parameters = SetParameters(o, start, fault);
    if (!parameters) return Refuse(fault);
    std::vector<double> controls;
    for (const SceneControl& control : o.scene->controls) {
        controls.push_back(control.value);
        for (const auto& [key, value] : o.sets) {
            if (key == control.key) controls.back() = std::strtod(value.c_str(), nullptr);
        }
    }
    const std::unique_ptr<Experiment> experiment =
        MakeExperiment(*o.scene, o.discs.value_or(o.scene->discs), parameters->physics, controls);
    for (std::int64_t f = 0; f < o.frames; ++f) experiment->Frame();
    if (o.format) {
        const std::vector<ExportFile> files =
            ExportScene(*o.format, experiment->store(), SeriesLog{}, FileName(*o.out));
        if (const std::string saved = SaveExport(*o.out, files); !saved.empty()) {
            return Refuse(saved);
        }
    }
    if (o.hash) std::printf("%016" PRIx64 "\n", HashStore(experiment->store()));
    if (o.figures) {
        for (const Figure& figure : experiment->Figures()) {
            std::printf("%.*s: %.9g%s%.*s\n", static_cast<int>(figure.name.size()),
                        figure.name.data(), figure.value, figure.unit.empty() ? "" : " ",
                        static_cast<int>(figure.unit.size()), figure.unit.data());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options = Parse(argc, argv, error);
    if (!options) return Refuse(error + " (see kornbel-run --help)");
    if (const std::string fault = ExportFault(*options); !fault.empty()) {
        return Refuse(fault + " (see kornbel-run --help)");
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->list_parameters) {
        std::fputs(ParameterList().c_str(), stdout);
        return 0;
    }
    if (options->list_scenes) {
        std::fputs(SceneList().c_str(), stdout);
        return 0;
    }
    if (const std::string fault = SceneFault(*options); !fault.empty()) {
        return Refuse(fault + " (see kornbel-run --help)");
    }
    if (options->scene->make != nullptr) return RunExperiment(*options);

    // The window's simulation; a snapshot's settings pass on to the save.
    Sandbox sandbox;
    if (options->open) {
        const std::string fault = sandbox.OpenFile(*options->open);
        if (!fault.empty()) return Refuse(fault);
    }
    if (!options->sets.empty()) {
        std::string fault;
        const std::optional<Parameters> parameters =
            SetParameters(*options, sandbox.parameters(), fault);
        if (!parameters) return Refuse(fault);
        fault = sandbox.SetParameters(*parameters);
        if (!fault.empty()) return Refuse("--set " + fault);
    }
    for (std::int64_t f = 0; f < options->frames; ++f) sandbox.Frame();
    if (options->save) {
        const std::string fault = sandbox.SaveFile(*options->save);
        if (!fault.empty()) return Refuse(fault);
    }
    if (options->format) {
        const std::vector<ExportFile> files =
            ExportScene(*options->format, sandbox.store(), sandbox.series(),
                        FileName(*options->out), options->tiling);
        const std::string fault = SaveExport(*options->out, files);
        if (!fault.empty()) return Refuse(fault);
    }
    if (options->hash) std::printf("%016" PRIx64 "\n", HashStore(sandbox.store()));
    return 0;
}
