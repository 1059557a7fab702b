// Snapshots of each settled scene, as the front ends make and take them: the
// size of the file and of the share link, the time to save (capture the
// state and write the text) and to open (read and check the text, restore
// the state), and the memory that going back over a minute of simulated time
// holds.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox.h"
#include "scenes.h"
#include "snapshot_text.h"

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

const bool kRegistered = [] {
    for (const SceneRecipe& recipe : BenchScenes()) {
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
