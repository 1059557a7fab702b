// Snapshots of each settled scene, as the front ends make and take them: the
// size of the file and of the share link, the time to save (capture the
// state and write the text) and to open (read and check the text, restore
// the state), and the memory that going back over a minute of simulated time
// holds.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "heap_meter.h"
#include "play/sandbox.h"
#include "play/state/state.h"
#include "scenes.h"

namespace KornbelBench {

namespace {

// The scene parks its bombs out of reach with a life that outlasts any run.
// A full bomb block as a run leaves it instead: the blasts of burst discs,
// each where a disc is, with every life from fresh to spent.
void BlastOverDiscs(Kornbel::ElementStore& store) {
    Kornbel::Element* e = store.elements();
    for (int k = 0; k < store.bomb_n(); ++k) {
        Kornbel::Element& bomb = e[store.bomb_start() + k];
        if (!bomb.exists) continue;
        const Kornbel::Element& disc = e[k % store.pe_n()];
        bomb.x = disc.x;
        bomb.y = disc.y;
        bomb.life = Kornbel::kBombLife - k % (Kornbel::kBombLife + 1);
    }
}

// A simulation going on from the settled scene, stopped, with the default
// play settings.
std::unique_ptr<Kornbel::Sandbox> SandboxOf(const SceneRecipe& recipe) {
    auto store = SettledScene(recipe);
    BlastOverDiscs(*store);
    Kornbel::FrameSchedule schedule(*store);
    Kornbel::Snapshot snapshot = Kornbel::CaptureSnapshot(*store, schedule, {});
    // The scene was built by other calls of the core's spawn counter: the
    // next drop takes the id after the largest in use.
    for (const Kornbel::Element& e : snapshot.records) {
        if (e.exists) snapshot.next_spawn_id = std::max(snapshot.next_spawn_id, e.cluster_id + 1);
    }
    auto sandbox = std::make_unique<Kornbel::Sandbox>();
    if (const std::string fault = sandbox->Restore(snapshot); !fault.empty()) {
        throw std::runtime_error(recipe.name + ": " + fault);
    }
    return sandbox;
}

std::string SnapshotText(const Kornbel::Sandbox& sandbox) {
    return Kornbel::WriteSnapshot(sandbox.Capture());
}

// The text compressed as the browser edition's share link carries it: raw
// deflate (no zlib header or checksum) at zlib's default level, the format
// of CompressionStream("deflate-raw") and of node's zlib.deflateRawSync.
std::size_t RawDeflateBytes(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    std::vector<unsigned char> out(deflateBound(&stream, text.size()));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    const std::size_t bytes = stream.total_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return bytes;
}

// Base64url without padding: four characters per three bytes.
std::size_t Base64UrlChars(std::size_t bytes) { return (4 * bytes + 2) / 3; }

void BM_SnapshotSave(benchmark::State& state, const SceneRecipe& recipe) {
    const auto sandbox = SandboxOf(recipe);
    for (auto _ : state) {
        std::string text = SnapshotText(*sandbox);
        benchmark::DoNotOptimize(text.data());
    }
    const std::string text = SnapshotText(*sandbox);
    state.counters["discs"] = recipe.discs;
    state.counters["file_bytes"] = static_cast<double>(text.size());
    state.counters["link_bytes"] = static_cast<double>(Base64UrlChars(RawDeflateBytes(text)));
}

void BM_SnapshotOpen(benchmark::State& state, const SceneRecipe& recipe) {
    const auto sandbox = SandboxOf(recipe);
    const std::string text = SnapshotText(*sandbox);
    for (auto _ : state) {
        const std::string fault = sandbox->OpenText(text);
        if (!fault.empty()) state.SkipWithError(fault.c_str());
    }
    state.counters["discs"] = recipe.discs;
}

// A minute of simulated time run from the scene as the window runs it, every
// frame logged for going back; the figure is the memory the log then holds.
void BM_RewindMinute(benchmark::State& state, const SceneRecipe& recipe) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto sandbox = SandboxOf(recipe);
        state.ResumeTiming();
        for (int f = 0; f < Kornbel::RewindLog::kMaxFrames; ++f) sandbox->Frame();
        bytes = sandbox->rewind_bytes();
    }
    state.counters["discs"] = recipe.discs;
    state.counters["rewind_bytes"] = static_cast<double>(bytes);
    state.counters["frames"] = Kornbel::RewindLog::kMaxFrames;
}

// Files as large as a snapshot may be, of every shape a reader meets: the
// largest text the writer makes, a sound snapshot spread out by white
// space, and text that is no snapshot at all. Each is refused or opened;
// the figures are the time that takes and the most heap memory it holds.
struct FileShape {
    const char* name;
    std::function<std::string()> text;
};

// `unit` repeated within `open` and `close` up to kMaxSnapshotBytes.
std::string Filled(const std::string& open, const std::string& unit, const std::string& close) {
    std::string text = open;
    const std::size_t room = Kornbel::kMaxSnapshotBytes - open.size() - close.size();
    while (text.size() + unit.size() + 1 <= room)
        text += text.size() > open.size() ? "," + unit : unit;
    return text + close;
}

std::string LargestWrittenText() {
    Kornbel::Sandbox sandbox;
    Kornbel::Snapshot s = sandbox.Capture();
    const double longest = -1.2345678901234567e-100;
    for (Kornbel::Element& e : s.records) {
        for (double* field : {&e.x, &e.y, &e.vx, &e.vy, &e.omega, &e.theta, &e.fx, &e.fy}) {
            *field = longest;
        }
        e.exists = e.movable = true;
    }
    s.history.clear();
    for (int i = 0; i < 204; ++i) {
        for (int j = 0; j < 204; ++j) s.history.push_back({i, j, longest, longest});
    }
    return Kornbel::WriteSnapshot(s);
}

// The scenes in the window's own box: a snapshot holds only that box, so the
// piles of the taller box cannot be opened.
std::vector<SceneRecipe> WindowBoxScenes() {
    std::vector<SceneRecipe> scenes;
    for (const SceneRecipe& recipe : BenchScenes()) {
        if (recipe.box.width == kStandardBox.width && recipe.box.height == kStandardBox.height) {
            scenes.push_back(recipe);
        }
    }
    return scenes;
}

std::string SpreadSoundSnapshot() {
    const auto sandbox = SandboxOf(WindowBoxScenes().back());
    std::string text = SnapshotText(*sandbox);
    const std::size_t spaces = Kornbel::kMaxSnapshotBytes - text.size();
    return text.insert(text.size() - 2, spaces, ' ');
}

const std::vector<FileShape>& FileShapes() {
    static const std::vector<FileShape> shapes{
        {"largest_written", LargestWrittenText},
        {"sound_spread_out", SpreadSoundSnapshot},
        {"zeros", [] { return Filled("[", "0", "]"); }},
        {"empty_arrays", [] { return Filled("[", "[]", "]"); }},
        {"empty_objects", [] { return Filled("[", "{}", "]"); }},
        {"keys",
         [] {
             std::string text = "{";
             for (int k = 0; text.size() < Kornbel::kMaxSnapshotBytes - 32; ++k) {
                 text += (k > 0 ? ",\"" : "\"") + std::to_string(k) + "\":0";
             }
             return text + "}";
         }},
        {"one_number", [] { return "[" + std::string(Kornbel::kMaxSnapshotBytes - 2, '7') + "]"; }},
        {"one_string",
         [] { return "\"" + std::string(Kornbel::kMaxSnapshotBytes - 2, 's') + "\""; }},
        {"escapes", [] { return Filled("[\"", "\\u00e9", "\"]"); }},
    };
    return shapes;
}

void BM_SnapshotFileOfAnyShape(benchmark::State& state, const FileShape& shape) {
    const std::string path = "/tmp/kornbel_bench_" + std::to_string(::getpid()) + "_" + shape.name;
    std::size_t bytes = 0;
    {
        const std::string text = shape.text();
        bytes = text.size();
        std::ofstream(path, std::ios::binary) << text;
    }
    Kornbel::Sandbox sandbox;
    std::size_t peak = 0;
    bool opened = false;
    for (auto _ : state) {
        const KornbelBench::HeapMeter meter;
        opened = sandbox.OpenFile(path).empty();
        peak = std::max(peak, meter.Peak());
    }
    std::remove(path.c_str());
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["peak_heap_mb"] = static_cast<double>(peak) / 1e6;
    state.counters["opened"] = opened ? 1 : 0;
}

const bool kRegistered = [] {
    for (const FileShape& shape : FileShapes()) {
        benchmark::RegisterBenchmark(("snapshot_file_4mb/" + std::string(shape.name)).c_str(),
                                     BM_SnapshotFileOfAnyShape, shape)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const SceneRecipe& recipe : WindowBoxScenes()) {
        benchmark::RegisterBenchmark(("snapshot_save/" + recipe.name).c_str(), BM_SnapshotSave,
                                     recipe)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("snapshot_open/" + recipe.name).c_str(), BM_SnapshotOpen,
                                     recipe)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("rewind_minute/" + recipe.name).c_str(), BM_RewindMinute,
                                     recipe)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

}  // namespace KornbelBench
