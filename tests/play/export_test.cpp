// The scene written out for other tools: the contacts as the history holds
// them, the tables reading back to the records, the time series and its
// span, and the LAMMPS files of a tiled pile.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "play/export/csv_tables.h"
#include "play/export/export_formats.h"
#include "play/export/lammps_files.h"
#include "play/lab/scene_contacts.h"
#include "play/lab/series_log.h"
#include "play/sandbox.h"
#include "play_run.h"

namespace Kornbel::testing {
namespace {

// Splits text into rows at newlines and each row into fields at commas, with no quoting, so a
// field may not hold a comma; per std::getline, a trailing comma adds no empty last field.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

// std::strtod gives 0 when the text holds no number; the exact comparisons below therefore also
// need the tables to print each double with enough digits to read back bit for bit.
double Read(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Disc 1 sits 5.5 above disc 0 and its pair is 0.5 deep, so two discs touch at 6 apart. Discs 2
// and 3, 5 apart, also overlap, but disc 3 is removed after Contacts() has written their history,
// so the listing must skip it.
TEST(SceneContacts, ListsThePairsWithHistoryAndTheirOverlap) {
    CoreScene s;
    for (int w = 0; w < 4; ++w) s.Wall(w, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta);
    s.Particle(0, 0, -42, 0);    // on the floor: 3 + 0.01 from its line
    s.Particle(1, 0, -36.5, 1);  // on disc 0, 0.5 deep
    s.Particle(2, 10, 0, 2);     // alone
    s.Particle(3, 10, 5, 3);
    // The last step's moves, which the springs take up.
    s.e[0].dy = -1e-3;
    s.e[1].dy = -2e-3;
    s.Contacts();
    s.e[3].exists = false;  // history toward a slot no longer in use does not count
    s.e[2].spring_n[3] = 50;

    // Expected order: disc 0's pairs, first with disc 1 and then with the floor slot; the pair of
    // discs 2 and 3 does not appear.
    const std::vector<SceneContact> contacts = ListContacts(s.store);
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].i, 0);
    EXPECT_EQ(contacts[0].j, 1);
    EXPECT_EQ(contacts[0].normal, s.e[0].spring_n[1]);
    EXPECT_GT(contacts[0].normal, 0);
    EXPECT_NEAR(OverlapOf(s.store, contacts[0]), 0.5, 1e-12);
    EXPECT_EQ(contacts[1].j, s.WallSlot(3));
    EXPECT_EQ(contacts[1].tangential, s.e[0].spring_t[s.WallSlot(3)]);
    EXPECT_NEAR(OverlapOf(s.store, contacts[1]), 0.01, 1e-9);
    // A disc-disc contact counts at both of its discs and a wall contact only at its disc: disc 0
    // has 2, disc 1 has 1, and disc 2 has 0 because its only partner no longer exists.
    const std::vector<int> per_disc = ContactsPerDisc(s.store, contacts);
    EXPECT_EQ(per_disc[0], 2);
    EXPECT_EQ(per_disc[1], 1);
    EXPECT_EQ(per_disc[2], 0);
}

// The store's pair list finds what a look at every history row finds, over
// drops, bonds, bursts and a held disc.
TEST(SceneContacts, PairListAgreesWithTheWholeHistory) {
    // At the fourth checkpoint the grab takes disc 0 and leads it up, so the later comparisons
    // also cover the pairs a held disc makes.
    PlayRun run(kBusySchedule);
    for (int checkpoint = 0; checkpoint < 12; ++checkpoint) {
        run.Frames(50);
        if (checkpoint == 3) {
            const Element& disc = run.store.elements()[0];
            run.grab.Grab(run.store, {disc.x, disc.y}, std::nullopt);
            run.grab.MoveTo({0, 20}, std::nullopt);
        }
        const std::vector<SceneContact> listed = ListContacts(run.store);
        run.store.NoteHistoryWritten();  // the next listing reads every row
        const std::vector<SceneContact> scanned = ListContacts(run.store);
        ASSERT_EQ(listed.size(), scanned.size()) << "after frame " << run.schedule.tickCount();
        // The two listings are compared element by element, so the pair list must yield contacts
        // in the same order as the full scan.
        for (std::size_t k = 0; k < listed.size(); ++k) {
            EXPECT_EQ(listed[k].i, scanned[k].i);
            EXPECT_EQ(listed[k].j, scanned[k].j);
            EXPECT_EQ(listed[k].normal, scanned[k].normal);
        }
    }
}

TEST(ExportCsv, TablesReadBackToTheRecordsAndContacts) {
    PlayRun run(kBusySchedule);
    run.Frames(600);
    const auto discs = Rows(DiscsCsv(run.store));
    const auto contacts = Rows(ContactsCsv(run.store));
    EXPECT_EQ(discs[0], (std::vector<std::string>{"index", "kind", "cluster", "x", "y", "vx", "vy",
                                                  "omega", "radius", "contacts"}));
    EXPECT_EQ(contacts[0],
              (std::vector<std::string>{"i", "j", "normal_force", "tangential_force", "overlap"}));
    // One row per present disc plus the header row; the contacts table has one row per listed
    // contact plus its header.
    ASSERT_EQ(static_cast<int>(discs.size()) - 1, CountDiscs(run.store));
    ASSERT_EQ(contacts.size() - 1, ListContacts(run.store).size());

    std::map<int, int> ends;  // contacts per disc, counted from the contacts table
    for (std::size_t k = 1; k < contacts.size(); ++k) {
        ASSERT_EQ(contacts[k].size(), 5u);
        ++ends[std::stoi(contacts[k][0])];
        // Slots from pe_n() upward are walls, so only a disc partner gains a count; this matches
        // the contacts column of the discs table.
        if (std::stoi(contacts[k][1]) < run.store.pe_n()) ++ends[std::stoi(contacts[k][1])];
    }
    for (std::size_t k = 1; k < discs.size(); ++k) {
        const auto& row = discs[k];
        ASSERT_EQ(row.size(), 10u);
        const int slot = std::stoi(row[0]);
        const Element& d = run.store.elements()[slot];
        ASSERT_TRUE(d.exists);
        EXPECT_EQ(std::stoi(row[1]), d.type);
        EXPECT_EQ(std::stoi(row[2]), d.cluster_id);
        // Every number reads back to the same double.
        EXPECT_EQ(Read(row[3]), d.x);
        EXPECT_EQ(Read(row[4]), d.y);
        EXPECT_EQ(Read(row[5]), d.vx);
        EXPECT_EQ(Read(row[6]), d.vy);
        EXPECT_EQ(Read(row[7]), d.omega);
        EXPECT_EQ(Read(row[8]), d.r);
        EXPECT_EQ(std::stoi(row[9]), ends[slot]) << "disc " << slot;
    }
}

TEST(SeriesLog, KeepsTheLastMinuteOfFramesAndForgetsWhatIsUndone) {
    Sandbox sandbox;
    for (int f = 0; f < 30; ++f) sandbox.Frame();
    const auto& samples = sandbox.series().samples();
    // The log takes one sample per frame, and its last sample carries the schedule's current tick
    // and simulated time.
    ASSERT_EQ(samples.size(), 30u);
    EXPECT_EQ(samples.back().tick, sandbox.schedule().tickCount());
    EXPECT_EQ(samples.back().time, sandbox.schedule().SimulatedTime());

    ASSERT_TRUE(sandbox.StepBack());
    // Stepping back drops the sample of the undone frame, so the log ends at the restored tick.
    // `samples` is a reference, so it shows this without a second call to series().
    EXPECT_EQ(samples.size(), 29u);
    EXPECT_EQ(samples.back().tick, sandbox.schedule().tickCount());

    for (int f = 0; f < 1300; ++f) sandbox.Frame();
    // After 1329 frames in all, the oldest samples have been dropped: the kept span is at most
    // kSpan and falls short of it by less than 0.1.
    EXPECT_LE(samples.back().time - samples.front().time, SeriesLog::kSpan);
    EXPECT_GT(samples.back().time - samples.front().time, SeriesLog::kSpan - 0.1);

    // Contacts per disc, each disc-disc contact counted at both ends.
    const SeriesSample& last = samples.back();
    int ends = 0;
    for (const SceneContact& c : ListContacts(sandbox.store())) ends += c.j < 200 ? 2 : 1;
    // coordination times disc count equals the number of contact ends, which makes coordination
    // the mean count of contacts per disc.
    EXPECT_DOUBLE_EQ(last.coordination * last.discs, ends);

    // Every line of the table has a field for each of the header's columns,
    // the last the balance.
    const auto table = Rows(SeriesCsv(sandbox.series()));
    // One line per sample plus the header line; every line has as many fields as the header.
    ASSERT_EQ(table.size(), samples.size() + 1);
    EXPECT_EQ(table[0].back(), "balance");
    for (const auto& row : table) ASSERT_EQ(row.size(), table[0].size());
    EXPECT_EQ(Read(table.back().back()), last.Balance());

    // Reset empties the same container the reference watches.
    sandbox.Reset();
    EXPECT_TRUE(samples.empty());
}

// A disc falling free keeps its energy, but for the time step's small error:
// what it gains in motion it loses in height.
TEST(SceneEnergy, FreeFallTradesHeightForMotion) {
    CoreScene s;
    for (int w = 0; w < 4; ++w) s.Wall(w, kBoxWalls[w].x, kBoxWalls[w].y, kBoxWalls[w].theta);
    // The disc starts at y = 0 with spin 2, so its rotation energy is 0.5 × inertia × 2² and its
    // height energy uses kBoxHalfHeight. This puts the zero of height at y = −kBoxHalfHeight.
    Element& disc = s.Particle(0, 0, 0, 0);
    disc.omega = 2;
    const SceneEnergy start = MeasureEnergy(s.store, {});
    EXPECT_DOUBLE_EQ(start.gravity, disc.m * kGravity * kBoxHalfHeight);
    EXPECT_DOUBLE_EQ(start.rotation, 0.5 * disc.inertia * 4);
    // After 100 steps of free fall with no contact, motion must hold over 1% of the total, while
    // the total moves by less than 0.1%.
    for (int k = 0; k < 100; ++k) s.Step();
    const SceneEnergy end = MeasureEnergy(s.store, ListContacts(s.store));
    EXPECT_GT(end.translation, 0.01 * start.Total());
    EXPECT_NEAR(end.Total(), start.Total(), 1e-3 * start.Total());
}

TEST(ExportFormats, NamesAreThoseOfTheCommandLine) {
    // Each format's name maps back to its format, and InfoOf returns the entry in the list itself,
    // not a copy.
    for (const ExportFormatInfo& info : ExportFormats()) {
        EXPECT_EQ(ExportFormatNamed(info.name), info.format);
        EXPECT_EQ(&InfoOf(info.format), &info);
    }
    // Names match exactly: no change of case, no trimming of spaces, no file extension.
    for (const char* name : {"", "CSV", "vtk", "csv ", "lammps.in"}) {
        EXPECT_FALSE(ExportFormatNamed(name)) << name;
    }
}

TEST(LammpsFiles, StemsAreSingleWordsLammpsReads) {
    // An empty fault text means the stem is accepted; any other text explains the rejection.
    for (const char* stem : {"pile", "pile-2.run_1", "a+b"}) EXPECT_EQ(LammpsStemFault(stem), "");
    for (const char* stem : {"", "my pile", "pile$x", "pile#1", "a\"b", "p\n"}) {
        EXPECT_NE(LammpsStemFault(stem), "") << stem;
    }
}

// Each tile is the pile moved whole: as many atoms per tile, all centred in
// the box, none overlapping a disc of another tile, the same mass.
TEST(LammpsFiles, TiledPileKeepsEveryTileApartInOneBox) {
    PlayRun run;
    run.Frames(1500);
    const Tiling tiling{3, 2};
    // Tiling {3, 2} writes six copies of the pile into one data file.
    std::istringstream data(LammpsData(run.store, tiling));
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    struct Atom {
        int type;
        double r, density, x, y;
    };
    std::vector<Atom> atoms;
    bool in_atoms = false;
    for (std::string line; std::getline(data, line);) {
        std::istringstream words(line);
        // The box bounds come from the lines that end in "xlo xhi" and "ylo yhi". Atom lines are
        // read between the "Atoms" and "Velocities" headings; the heading and blank lines fail the
        // read and are skipped.
        if (line.ends_with("xlo xhi")) words >> xlo >> xhi;
        if (line.ends_with("ylo yhi")) words >> ylo >> yhi;
        if (line.starts_with("Atoms")) in_atoms = true;
        if (line.starts_with("Velocities")) in_atoms = false;
        int id = 0;
        Atom a{};
        double diameter = 0;
        if (in_atoms && words >> id >> a.type >> diameter >> a.density >> a.x >> a.y) {
            a.r = diameter / 2;
            atoms.push_back(a);
        }
    }
    const int discs = CountDiscs(run.store);
    ASSERT_EQ(static_cast<int>(atoms.size()), discs * 6);
    for (std::size_t k = 0; k < atoms.size(); ++k) {
        const Atom& a = atoms[k];
        EXPECT_GE(a.type, 1);
        EXPECT_LE(a.type, 6);
        // Every atom's density times a sphere's volume of its radius must give the mass of disc 0,
        // so all discs here must share one mass.
        EXPECT_NEAR(a.density * 4.0 / 3.0 * M_PI * a.r * a.r * a.r, run.store.elements()[0].m,
                    1e-9 * run.store.elements()[0].m);
        EXPECT_TRUE(xlo < a.x && a.x < xhi && ylo < a.y && a.y < yhi);
        for (std::size_t m = k + 1; m < atoms.size(); ++m) {
            // Atoms are taken to be written tile by tile, so k / discs gives the tile index; only
            // atoms of different tiles must not overlap.
            if (k / static_cast<std::size_t>(discs) == m / static_cast<std::size_t>(discs))
                continue;
            EXPECT_GE(std::hypot(a.x - atoms[m].x, a.y - atoms[m].y), a.r + atoms[m].r);
        }
    }
    const std::string script = LammpsScript(run.store, "pile", tiling);
    // The script must read the data file named by the stem and record the 3 × 2 tiling.
    EXPECT_NE(script.find("\nread_data       pile.data\n"), std::string::npos);
    EXPECT_NE(script.find("tiled 3 x 2"), std::string::npos);
}

TEST(SaveExport, WritesEveryFileOrSaysWhyNot) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kornbel_export";
    // Removing first and then creating gives every run an empty directory.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Sandbox sandbox;
    const auto files =
        ExportScene(ExportFormat::kLammps, sandbox.store(), sandbox.series(), "pile");
    // An empty string means every file was written; the stem "pile" gives pile.data and pile.in.
    EXPECT_EQ(SaveExport((dir / "pile").string(), files), "");
    for (const char* name : {"pile.data", "pile.in"}) {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_FALSE(text.str().empty()) << name;
    }
    // With a parent directory that does not exist, the returned fault carries the system's message
    // for the missing path instead of an empty string.
    const std::string fault = SaveExport((dir / "missing" / "pile").string(), files);
    EXPECT_NE(fault.find("No such file or directory"), std::string::npos) << fault;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Kornbel::testing
