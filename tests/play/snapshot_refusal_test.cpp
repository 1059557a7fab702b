// Bad snapshot files are refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "play/state/snapshot.h"
#include "play/state/snapshot_text.h"
#include "play_run.h"

namespace Kornbel::testing {
namespace {

// The starting scene, with the spawn counter at its first value, under
// `parameters`: version 2 unless they are the specified ones.
std::string StartingSceneText(const Parameters& parameters = kSpecifiedParameters) {
    // A fresh run provides the store and schedule that are captured; every case below edits the
    // text this produces, so its layout fixes the line and column numbers the cases expect.
    PlayRun run;
    // The empty braces give default play settings, so the settings written are the same on every
    // call.
    Snapshot s = CaptureSnapshot(run.store, run.schedule, {});
    // The counter is pinned because cases edit its written value by exact text; left as captured,
    // it would depend on how many spawns earlier code made.
    s.next_spawn_id = kFirstSpawnId;
    // With the specified parameters the written text carries "version": 1 and no "parameters"
    // block, which the "version 2 without parameters" case relies on; other parameters give
    // "version": 3 with a block that includes drop_radius.
    s.parameters = parameters;
    return WriteSnapshot(s);
}

// Gravity 5: a snapshot of the newest version.
std::string TunedSceneText() {
    // A default-constructed set is changed below so that the writer emits the parameters block
    // that the parameter cases edit.
    Parameters parameters;
    // The cases edit "\"gravity\": 5" in this text; changing this value would make those edits
    // miss.
    parameters.physics.gravity = 5;
    return StartingSceneText(parameters);
}

// `text` with the first `from` replaced by `to`; `from` must occur.
std::string Edit(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced, so a pattern such as "\"r\":3" or "\"type\":1" hits
    // the earliest record that has it; that record is the one the expected message names.
    const std::size_t at = text.find(from);
    // A pattern that no longer occurs fails here and names itself, instead of passing the unedited
    // text on to a case.
    EXPECT_NE(at, std::string::npos) << from;
    // The guard is needed because std::string::replace throws std::out_of_range when the position
    // is npos.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    // `text` is taken by value, so `good` and `tuned` stay untouched and can be reused by every
    // case.
    return text;
}

// Every case is one edit of a text shown below to read cleanly, so each refusal comes from that
// edit alone; each message must match exactly, wording included.
TEST(SnapshotRefusal, BadFilesGetAMessageThatSaysWhatIsWrong) {
    // The default parameters make this a version 1 text without a "parameters" block.
    const std::string good = StartingSceneText();
    // The read is repeated only to print its error if the base text is refused; ASSERT stops the
    // test, because every case would then fail for the wrong reason.
    ASSERT_TRUE(ReadSnapshot(good).snapshot) << ReadSnapshot(good).error;
    // This is the version 3 text that the parameter and drop_radius cases edit.
    const std::string tuned = TunedSceneText();
    ASSERT_TRUE(ReadSnapshot(tuned).snapshot) << ReadSnapshot(tuned).error;
    // The cases use this pattern as an anchor: they replace it with new fields followed by
    // "\"x\":-15", which adds a field to particle 0 and keeps its position.
    const std::string first_disc = "\"x\":-15";  // particle 0's centre
    // Each row is an input and the exact error it must give. For example, "mass of another radius"
    // changes only r, so the quoted m is still the radius-3 mass: 670.2064327466667 × (3/2)³ =
    // 2261.9467. The size case appends kMaxSnapshotBytes spaces, so the input exceeds the limit
    // whatever the size of `good`.
    const struct {
        // This label is streamed with each failed expectation, so the failing row can be found.
        const char* what;
        // This is the whole input given to ReadSnapshot.
        std::string text;
        // This is the exact error expected; no snapshot may come back with it.
        std::string message;
    } cases[] = {
        {"empty", "", "not valid JSON: the text ends early (truncated?)"},
        {"truncated", good.substr(0, good.size() / 2),
         "not valid JSON: the text ends early (truncated?)"},
        {"not JSON", "hello", "not valid JSON: line 1, column 1: expected a value"},
        {"NaN", Edit(good, first_disc, "\"x\":NaN"),
         "not valid JSON: line 7, column 88: expected a value"},
        {"trailing comma", Edit(good, "\"hand_blasts\": []", "\"hand_blasts\": [],"),
         "not valid JSON: line 415, column 19: expected a key in quotes"},
        {"duplicate key", Edit(good, "\"version\": 1,", "\"version\": 1, \"version\": 1,"),
         "not valid JSON: line 1, column 46: key \"version\" given twice"},
        {"nested too deeply", std::string(40, '[') + std::string(40, ']'),
         "not valid JSON: line 1, column 17: nested too deeply"},
        {"other JSON", "[1, 2]", "not a Kornbel snapshot"},
        {"no format", Edit(good, "kornbel-snapshot", "kornbel"),
         "not a Kornbel snapshot (no \"format\": \"kornbel-snapshot\")"},
        {"unknown version", Edit(good, "\"version\": 1", "\"version\": 4"),
         "snapshot version 4 is not supported (this program reads versions 1 to 3)"},
        {"parameters in version 1", Edit(tuned, "\"version\": 3", "\"version\": 1"),
         "unknown key \"parameters\""},
        {"radius of drops in version 2", Edit(tuned, "\"version\": 3", "\"version\": 2"),
         "\"parameters\" has an unknown parameter \"drop_radius\""},
        {"radius of drops out of range", Edit(tuned, "\"drop_radius\": 3", "\"drop_radius\": 5"),
         "parameter drop_radius = 5 is outside 2 to 3.5"},
        {"version 2 without parameters", Edit(good, "\"version\": 1", "\"version\": 2"),
         "\"parameters\" is missing"},
        {"parameter out of range", Edit(tuned, "\"gravity\": 5", "\"gravity\": 50"),
         "parameter gravity = 50 is outside 4 to 12"},
        {"negative stiffness", Edit(tuned, "\"stiffness\": 1e+05", "\"stiffness\": -1e+05"),
         "parameter stiffness = -100000 is outside 80000 to 500000"},
        {"parameter beyond a double", Edit(tuned, "\"gravity\": 5", "\"gravity\": 1e999"),
         "\"parameters.gravity\" = 1e999 is beyond the range of a double"},
        {"switch as a number", Edit(tuned, "\"glue\": true", "\"glue\": 1"),
         "\"parameters.glue\" must be true or false"},
        {"fraction of a whole parameter", Edit(tuned, "\"kinds\": 6", "\"kinds\": 2.5"),
         "\"parameters.kinds\" = 2.5 is not a whole number in range"},
        {"no kinds in play", Edit(tuned, "\"kinds\": 6", "\"kinds\": 0"),
         "parameter kinds = 0 is outside 1 to 6"},
        {"unknown parameter", Edit(tuned, "\"bursts\": true", "\"bursts\": true, \"wind\": 1"),
         "\"parameters\" has an unknown parameter \"wind\""},
        {"parameter missing", Edit(tuned, ", \"bursts\": true", ""),
         "\"parameters.bursts\" is missing"},
        {"unknown key", Edit(good, "\"version\": 1,", "\"version\": 1, \"extra\": 0,"),
         "unknown key \"extra\""},
        {"missing block", Edit(good, "\"bombs\": [", "\"bomb\": ["), "unknown key \"bomb\""},
        {"other block sizes", Edit(good, "\"particles\": 200", "\"particles\": 100"),
         "block sizes 100, 4, 100, 100 differ from this program's 200, 4, 100, 100"},
        {"record missing", Edit(good, ",\n{}", ""), "\"particles\" holds 199 records, not 200"},
        {"string for a number", Edit(good, "\"ticks\": 0", "\"ticks\": \"0\""),
         "\"frames.ticks\" must be a number"},
        {"negative count", Edit(good, "\"ticks\": 0", "\"ticks\": -1"),
         "\"frames.ticks\" = -1 is outside 0 to 9223372036854775807"},
        {"unknown pace", Edit(good, "\"fastest\"", "\"slow\""),
         "\"settings.pace\" = \"slow\" is none of \"1x\", \"3x\", \"10x\", \"fastest\""},
        {"zoom beyond its bound", Edit(good, "\"zoom_steps\": 0", "\"zoom_steps\": 11"),
         "\"settings.zoom_steps\" = 11 is outside -10 to 10"},
        {"unknown field", Edit(good, first_disc, "\"xx\":-15"),
         "\"particles[0]\" has an unknown field \"xx\""},
        {"fraction for a whole number", Edit(good, "\"type\":1", "\"type\":1.5"),
         "\"particles[1].type\" = 1.5 is not a whole number in range"},
        {"beyond a double", Edit(good, first_disc, "\"x\":1e999"),
         "\"particles[0].x\" = 1e999 is beyond the range of a double"},
        {"absurd position", Edit(good, first_disc, "\"x\":1e300"),
         "particles[0]: x = 1e+300 is outside -1e+12 to 1e+12"},
        {"disc beyond the floor", Edit(good, first_disc, "\"x\":-15,\"y\":-45.5"),
         "particles[0]: centre -15, -45.5 lies outside the box"},
        {"disc on the right wall's line", Edit(good, first_disc, "\"x\":20"),
         "particles[0]: centre 20, 0 lies outside the box"},
        {"bomb above the lid",
         Edit(good, "\"bombs\": [\n{}",
              "\"bombs\": [\n{\"exists\":true,\"r\":6,\"life\":50,\"x\":0,\"y\":120}"),
         "bombs[0]: centre 0, 120 lies outside the box"},
        {"zero radius", Edit(good, "\"r\":3", "\"r\":0"), "particles[0]: r = 0 is outside 1 to 10"},
        {"mass of another radius", Edit(good, "\"r\":3", "\"r\":2"),
         "particles[0]: m = 2261.94671052 is not the mass of a disc of radius 2 "
         "(670.2064327466667)"},
        {"kind out of range", Edit(good, "\"type\":1", "\"type\":9"),
         "particles[1]: type = 9 is outside 0 to 5"},
        {"bond index out of range",
         Edit(good, "\"cluster_size\":1", "\"cluster_size\":1,\"neighbors\":[250]"),
         "particles[0]: bonded to 250, not a particle slot (0 to 199)"},
        {"one-sided bond", Edit(good, "\"cluster_size\":1", "\"cluster_size\":1,\"neighbors\":[2]"),
         "particles[0]: bonded to particles[2], which is not bonded back"},
        {"cluster size", Edit(good, "\"cluster_size\":1", "\"cluster_size\":2"),
         "particles[0]: cluster_size 2 but its bonded group holds 1"},
        {"shared cluster id", Edit(good, "\"cluster_id\":1}", "\"cluster_id\":2}"),
         "particles[2]: cluster_id 2 is also another cluster's"},
        {"spawn counter behind the ids", Edit(good, "\"cluster_id\":1}", "\"cluster_id\":10}"),
         "particles[1]: cluster_id 10 is not below the next spawn id 10"},
        {"spawn counter before its start",
         Edit(good, "\"next_spawn_id\": 10", "\"next_spawn_id\": 5"),
         "next spawn id 5 is outside 10 to 2013265919"},
        {"spawn counter at its limit",
         Edit(good, "\"next_spawn_id\": 10", "\"next_spawn_id\": 2147483647"),
         "next spawn id 2147483647 is outside 10 to 2013265919"},
        {"frame count at 2^53", Edit(good, "\"ticks\": 0", "\"ticks\": 9007199254740992"),
         "frame count 9007199254740992 is outside 0 to 9006099743113216"},
        {"step count near 2^53", Edit(good, "\"steps\": 0", "\"steps\": 9007199254740000"),
         "step count 9007199254740000 is outside 0 to 9006099743113216"},
        {"floor moved", Edit(good, "\"y\":-45", "\"y\":-145"),
         "walls[3]: not the box's wall where the box has it"},
        {"wall tilted", Edit(good, "\"theta\":1.57079632675", "\"theta\":1.5"),
         "walls[0]: not the box's wall where the box has it"},
        {"wall gone", Edit(good, "{\"exists\":true,\"r\":0.01", "{\"r\":0.01"),
         "walls[0]: not the box's wall where the box has it"},
        {"wall moving", Edit(good, "\"x\":-20", "\"x\":-20,\"dx\":0.5"),
         "walls[0]: not the box's wall where the box has it"},
        {"absurd speed", Edit(good, first_disc, "\"vy\":-1e11,\"x\":-15"),
         "particles[0]: speed 1e+11 beyond 1000"},
        {"absurd spin", Edit(good, first_disc, "\"omega\":1e11,\"x\":-15"),
         "particles[0]: omega = 1e+11 is outside -333.3333333333333 to 333.3333333333333"},
        {"absurd increment", Edit(good, first_disc, "\"dx\":1e11,\"x\":-15"),
         "particles[0]: last step's shift 1e+11 beyond 5"},
        {"absurd history", Edit(good, "\"history\": []", "\"history\": [[0,5,1e11,1]]"),
         "history[0]: value 1e+11 is outside -1e+09 to 1e+09"},
        {"bomb of another size",
         Edit(good, "\"bombs\": [\n{}", "\"bombs\": [\n{\"exists\":true,\"r\":1000,\"life\":50}"),
         "bombs[0]: r = 1000 is outside 2 to 20"},
        {"three discs at one centre",
         Edit(Edit(good, "\"x\":-9,", "\"x\":-15,"), "\"x\":-3,", "\"x\":-15,"),
         "particles[0]: lies on 2 other discs, closer than contacts press discs"},
        {"glue without a bond",
         Edit(good, "\"glue\": [\n{}", "\"glue\": [\n{\"exists\":true,\"glue_a\":0,\"glue_b\":2}"),
         "glue[0]: joins particles[0] and particles[2], which are not bonded"},
        {"bomb life",
         Edit(good, "\"bombs\": [\n{}", "\"bombs\": [\n{\"exists\":true,\"r\":6,\"life\":500}"),
         "bombs[0]: life = 500 is outside 0 to 100"},
        {"history slot out of range", Edit(good, "\"history\": []", "\"history\": [[0,204,1,1]]"),
         "\"history[0][1]\" = 204 is outside 0 to 203"},
        {"history entry twice", Edit(good, "\"history\": []", "\"history\": [[0,5,1,1],[0,5,2,2]]"),
         "history[1]: entry 0, 5 given twice"},
        {"hand blast outside the box",
         Edit(good, "\"hand_blasts\": []", "\"hand_blasts\": [[0,50,0]]"),
         "hand_blasts[0]: centre 0, 50 lies outside the box"},
        {"hand blasts overlapping",
         Edit(good, "\"hand_blasts\": []", "\"hand_blasts\": [[0,0,3],[5,5,0]]"),
         "hand_blasts[1]: overlaps hand_blasts[0]"},
        {"hand blast past its life",
         Edit(good, "\"hand_blasts\": []", "\"hand_blasts\": [[0,0,200]]"),
         "\"hand_blasts[0][2]\" = 200 is outside 0 to 199"},
        {"larger than any snapshot", good + std::string(kMaxSnapshotBytes, ' '),
         "larger than any snapshot (" + std::to_string(good.size() + kMaxSnapshotBytes) +
             " bytes; a snapshot takes at most 4194304)"},
    };
    // EXPECT rather than ASSERT lets one run report every row that fails, not just the first.
    for (const auto& c : cases) {
        const SnapshotRead read = ReadSnapshot(c.text);
        // A refusal must give no snapshot and a message; a message alone is not enough.
        EXPECT_FALSE(read.snapshot) << c.what;
        EXPECT_EQ(read.error, c.message) << c.what;
    }
}

// Input of any size is quoted by a few characters at most; a document of
// more values than any snapshot holds is refused before it is all read.
TEST(SnapshotRefusal, MessagesQuoteAShortExcerpt) {
    // The cases here are built from the readable starting text, so only the inserted oversized
    // piece can be what is refused.
    const std::string good = StartingSceneText();
    // This run of 1<<20 = 1048576 digits is far longer than any message may be, so a message that
    // quoted it in full would fail the length check below.
    const std::string long_digits(1 << 20, '7');
    // The same length is used for keys, field names and a pace string.
    const std::string long_name(1 << 20, 'k');
    // One '[', kMaxSnapshotBytes − 2 ones and one ']' make exactly kMaxSnapshotBytes bytes, so the
    // text is not refused for its size. It is valid JSON holding one enormous number, and is
    // refused as not a snapshot.
    const std::string number = "[" + std::string(kMaxSnapshotBytes - 2, '1') + "]";
    // The loop below adds two characters at a time, starting from the 2 characters of "[0".
    std::string many_zeros = "[0";
    while (many_zeros.size() < kMaxSnapshotBytes - 3) many_zeros += ",0";
    many_zeros += "]";
    // Here each row expects only the start of the message, because the excerpt quoted after it is
    // left to the reader.
    const struct {
        const char* what;
        std::string text;
        // This prefix ends partway into the quoted input, as with "kkkk", so it proves that the
        // input is quoted and not only named.
        std::string starts;
    } cases[] = {
        {"long version", Edit(good, "\"version\": 1", "\"version\": " + long_digits),
         "\"version\" = 7777"},
        {"long count", Edit(good, "\"ticks\": 0", "\"ticks\": 0." + long_digits),
         "\"frames.ticks\" = 0.777"},
        {"long key", Edit(good, "\"version\": 1,", "\"version\": 1, \"" + long_name + "\": 0,"),
         "unknown key \"kkkk"},
        {"long key twice",
         Edit(good, "\"version\": 1,",
              "\"version\": 1, \"" + long_name + "\": 0, \"" + long_name + "\": 0,"),
         "not valid JSON: line 1, column "},
        {"long pace", Edit(good, "\"fastest\"", "\"" + long_name + "\""),
         "\"settings.pace\" = \"kkkk"},
        {"long field", Edit(good, "\"x\":-15", "\"" + long_name + "\":-15"),
         "\"particles[0]\" has an unknown field \"kkkk"},
        {"long number", number, "not a Kornbel snapshot"},
        {"more values than any snapshot", many_zeros, "not valid JSON: line 1, column "},
    };
    // Each case reads input of about a megabyte or more.
    for (const auto& c : cases) {
        const SnapshotRead read = ReadSnapshot(c.text);
        EXPECT_FALSE(read.snapshot) << c.what;
        // Comparing only a prefix of `starts.size()` characters allows any excerpt length after
        // the fixed wording.
        EXPECT_EQ(read.error.substr(0, c.starts.size()), c.starts) << c.what;
        // The limit of 160 characters bounds the whole message, and the failure output prints at
        // most 200 characters, so a failing case does not dump a megabyte of input.
        EXPECT_LT(read.error.size(), 160u) << c.what << ": " << read.error.substr(0, 200);
    }
}

}  // namespace
}  // namespace Kornbel::testing
