// A granular check: the box filled disc by disc. Once each new disc has
// settled, the force on the floor is read against the fill height. Walls
// carrying part of the weight through friction make it saturate (Janssen).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cases.h"
#include "experiment_run.h"
#include "scene.h"

namespace Kornbel::Validation {

namespace {

constexpr int kMaxDiscs = 200;
constexpr double kTopCentre = 25;       // stop once a settled disc sits this high
constexpr int kMaxSettleSteps = 40000;  // 200 s: a lone disc bounces long on the floor
constexpr int kAverageSteps = 200;      // floor force averaged over 1 s

struct Level {
    double height;  // fill height: twice the mean height of the centres above the floor
    double weight;  // total weight of the discs
    double floor;   // force on the floor
};

// Janssen in 2D for a column of uniform density: the floor carries
// F / W = (lambda / h) (1 - exp(-h / lambda)) of the weight W, lambda =
// width / (2 mu K). Least squares over lambda, golden-section search on log lambda.
double JanssenShare(double h, double lambda) { return lambda / h * (1 - std::exp(-h / lambda)); }

double FitJanssenLength(const std::vector<Level>& levels) {
    auto cost = [&](double log_lambda) {
        double sum = 0;
        for (const Level& l : levels) {
            const double e = JanssenShare(l.height, std::exp(log_lambda)) - l.floor / l.weight;
            sum += e * e;
        }
        return sum;
    };
    double lo = std::log(1.0), hi = std::log(1e6);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int it = 0; it < 200; ++it) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        if (cost(a) < cost(b)) {
            hi = b;
        } else {
            lo = a;
        }
    }
    return std::exp(0.5 * (lo + hi));
}

// The floor's force and the weight against the fill height, as the curves
// "NAME/floor" and "NAME/weight".
void AddLevelSeries(Report& report, const std::string& name, const std::vector<Level>& levels) {
    Series floor{name + "/floor", {}, {}}, weight{name + "/weight", {}, {}};
    for (const Level& l : levels) {
        floor.x.push_back(l.height);
        floor.y.push_back(l.floor);
        weight.x.push_back(l.height);
        weight.y.push_back(l.weight);
    }
    report.Add(std::move(floor));
    report.Add(std::move(weight));
}

}  // namespace

void RunJanssen(Report& report) {
    Scene scene;
    scene.PlaceBox();
    Element* e = scene.elements();
    const int pe_n = scene.store().pe_n(), wa_n = scene.store().wa_n();
    const double floor_line = Scene::FloorLineY();
    std::vector<Level> levels;
    for (int count = 1; count <= kMaxDiscs; ++count) {
        // Every disc its own kind: nothing bonds or bursts.
        AddParticle(e, 1000 + count, pe_n, wa_n);
        // Settled: mean kinetic energy per disc below 1e-3 m g r for a whole
        // second (a bouncing disc passes through zero at every apex).
        const double settled = 1e-3 * count * e[0].m * kGravity * kDiscRadius;
        for (int n = 0, quiet = 0; n < kMaxSettleSteps && quiet < 200; ++n) {
            scene.Step();
            quiet = scene.KineticEnergy() < settled ? quiet + 1 : 0;
        }
        double floor_force = 0;
        for (int n = 0; n < kAverageSteps; ++n) {
            scene.Step();
            floor_force += -e[scene.floor_slot()].fy / kAverageSteps;
        }
        double mean_y = 0, top = floor_line, weight = 0;
        for (int i = 0; i < count; ++i) {
            mean_y += e[i].y / count;
            top = std::max(top, e[i].y);
            weight += e[i].m * kGravity;
        }
        levels.push_back({2 * (mean_y - floor_line), weight, floor_force});
        if (top > kTopCentre) break;
    }

    AddLevelSeries(report, "janssen", levels);
    const double lambda = FitJanssenLength(levels);
    const double width = 2 * kBoxHalfWidth;
    report.Note("janssen/lambda", lambda);
    report.Note("janssen/discs", static_cast<double>(levels.size()));
    report.Note("janssen/full_height", levels.back().height);

    // A pile's details are chaotic; only robust properties are checked, with
    // wide bounds. The share is averaged over the first layer (6 discs) and
    // over the last five fills.
    auto mean_share = [&](std::size_t first, std::size_t last) {
        double sum = 0;
        for (std::size_t k = first; k < last; ++k) sum += levels[k].floor / levels[k].weight;
        return sum / static_cast<double>(last - first);
    };
    const double layer = mean_share(0, 6);
    const double full = mean_share(levels.size() - 5, levels.size());
    report.Note("janssen/full_share", full);
    report.Add(Row{"janssen", "floor force / weight, first layer", "-", 0.95, layer,
                   Check::kAtLeast, 0, 0, "a single layer rests on the floor alone: 1"});
    report.Add(Row{"janssen", "floor force / weight, full box (last 5 fills)", "-", 0.98, full,
                   Check::kAtMost, 0, 0, "walls carry part of the weight: below 1 (hydrostatic)"});
    report.Add(Row{"janssen", "fitted Janssen length", "length", width, lambda, Check::kAtLeast, 0,
                   0, "width / (2 mu K) = 40 for Coulomb walls with K = 1/2; soft walls: longer"});
}

// The Janssen column experiment, as kornbel-run --scene janssen runs it,
// filled to a series of disc counts: each run goes on until its last row is
// placed and then settles for kColumnSettleFrames frames.
void RunJanssenColumn(Report& report) {
    constexpr int kColumnSettleFrames = 1000;  // 50 s
    constexpr int kMostFrames = 12000;
    std::vector<Level> levels;
    for (int discs = 50; discs <= JanssenColumn::kMaxDiscs; discs += 50) {
        JanssenColumn column(discs, JanssenColumn::kPhysics);
        FillAndSettle(column, discs, kColumnSettleFrames, kMostFrames);
        const std::vector<Figure> figures = column.Figures();
        levels.push_back({figures[1].value, figures[3].value, figures[2].value});
    }
    AddLevelSeries(report, "janssen-column", levels);
    const Level& full = levels.back();
    const Level& before = levels[levels.size() - 2];
    report.Note("janssen-column/lambda", FitJanssenLength(levels));
    report.Note("janssen-column/full_height", full.height);
    report.Note("janssen-column/full_share", full.floor / full.weight);
    report.Add(Row{"janssen-column", "floor load / weight, full column", "-", 0.6,
                   full.floor / full.weight, Check::kAtMost, 0, 0,
                   "the walls carry much of the weight: well below 1 (hydrostatic)"});
    report.Add(Row{"janssen-column", "floor load gained / weight added, last 50 discs", "-", 0.2,
                   (full.floor - before.floor) / (full.weight - before.weight), Check::kAtMost, 0,
                   0, "saturation: the floor takes little of what is added on top"});
}

}  // namespace Kornbel::Validation
