// kornbel_validate: runs the validation cases on the core, prints one line per
// checked quantity and, with --json FILE, writes the results for the report.
// Exits with status 1 when any quantity falls outside its tolerance.
#include <cstring>
#include <fstream>
#include <iostream>

#include "cases.h"
#include "scene.h"

namespace {

// The disc's radius, mass and moment of inertia as the core computes them,
// quoted by the report.
void QuoteModel(Kornbel::Validation::Report& report) {
    Kornbel::Validation::Scene scene;
    const Kornbel::Element& disc = scene.PlaceDisc(0, 0, 0);
    report.Note("model/radius", disc.r);
    report.Note("model/mass", disc.m);
    report.Note("model/inertia", disc.inertia);
    report.Note("model/gravity", Kornbel::kGravity);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Kornbel::Validation;
    const char* json_path = nullptr;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--json") == 0 && k + 1 < argc) {
            json_path = argv[++k];
        } else {
            std::cerr << "usage: " << argv[0] << " [--json FILE]\n";
            return 2;
        }
    }

    Report report;
    QuoteModel(report);
    RunFreeFall(report);
    RunImpact(report);
    RunRolling(report);
    RunBond(report);
    RunBlast(report);
    RunJanssen(report);
    RunJanssenColumn(report);
    RunHeap(report);
    RunDrum(report);
    RunSettling(report);
    RunHand(report);
    RunLedger(report);

    report.PrintTable(std::cout);
    if (json_path) {
        std::ofstream out(json_path);
        report.WriteJson(out, Kornbel::kTimeStep);
        if (!out) {
            std::cerr << "cannot write " << json_path << "\n";
            return 2;
        }
    }
    const bool pass = report.AllPass();
    std::cout << (pass ? "all cases within tolerance\n" : "SOME CASES OUTSIDE TOLERANCE\n");
    return pass ? 0 : 1;
}
