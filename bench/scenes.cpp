#include "scenes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

namespace KornbelBench {

namespace {

using Kornbel::Element;
using Kornbel::ElementStore;

// Discs enter in rows of six per 40 of the box's width (36 of the 40), every
// other row shifted sideways so that the rows interlock.
constexpr int kRowLength = 6;
constexpr double kRowWidth = 40;
constexpr double kRowShift = 1.5;
// A row appears this far above the pile, and only once everything is nearly
// at rest: no disc falls far enough to sink deep into another.
constexpr double kRowClearance = 1;
constexpr double kRestSpeed = 1;
constexpr int kStepsBetweenRows = 10;
constexpr int kMaxRainSteps = 200000;

constexpr int kSettleSteps = 4000;  // 20 simulated seconds
constexpr int kCheckSteps = 1000;

// Clusters this close count as neighbours when kinds are handed out, leaving
// room for the small motions of a settled pile.
constexpr double kKindMargin = 1;
constexpr int kKinds = 6;

// Bombs wait far to the right of every box, out of reach of all discs: each
// step still tests every disc against every bomb, but none is pushed.
constexpr double kBombParkingX = 1000;

void Step(ElementStore& store) {
    std::array<double, 10> param{};
    Kornbel::CalcStep(store, kTimeStep, param.data());
}

void Settle(ElementStore& store, int steps) {
    for (int s = 0; s < steps; ++s) Step(store);
}

void PlaceWalls(ElementStore& store, const Box& box) {
    const std::array<Kornbel::WallPose, Kornbel::kBoxWallCount> lines = {{
        {box.Left(), 0, Kornbel::kHalfPi},
        {box.Right(), 0, Kornbel::kHalfPi},
        {0, box.Top(), 0},
        {0, box.Bottom(), 0},
    }};
    for (int w = 0; w < 4; ++w) {
        Kornbel::InitElement(store.elements(), store.wall_start() + w, store.pe_n() + store.wa_n(),
                             false, Kornbel::kWallHalfThickness, lines[w].x, lines[w].y,
                             lines[w].theta, 0, 0, 0);
    }
}

double MaxSpeed(const ElementStore& store) {
    double fastest = 0;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& p = store.elements()[i];
        if (p.exists) fastest = std::max(fastest, std::hypot(p.vx, p.vy));
    }
    return fastest;
}

double PileTop(const ElementStore& store, const Box& box) {
    double top = box.Bottom();
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& p = store.elements()[i];
        if (p.exists) top = std::max(top, p.y + p.r);
    }
    return top;
}

// Fills slots 0 to discs - 1 a row at a time. Every disc gets a kind of its
// own, so nothing bonds or bursts while the pile forms.
void RainDiscs(ElementStore& store, const Box& box, int discs) {
    Element* elements = store.elements();
    const int row_length = static_cast<int>(kRowLength * box.width / kRowWidth);
    int placed = 0;
    for (int step = 0, row = 0; placed < discs; ++step) {
        if (step == kMaxRainSteps) throw std::runtime_error("the discs do not fit into the box");
        if (step % kStepsBetweenRows == 0 && MaxSpeed(store) < kRestSpeed) {
            const double row_y = PileTop(store, box) + kRowClearance + kDiscRadius;
            if (row_y + kDiscRadius < box.Top()) {
                const double shift = row % 2 == 0 ? -kRowShift : kRowShift;
                for (int k = 0; k < row_length && placed < discs; ++k, ++placed) {
                    const double x = (k - (row_length - 1) / 2.0) * 2 * kDiscRadius + shift;
                    Kornbel::InitElement(elements, placed, store.pe_n() + store.wa_n(), true,
                                         kDiscRadius, x, row_y, 0, 0, 0, 0);
                    elements[placed].type = placed;
                }
                ++row;
            }
        }
        Step(store);
    }
}

bool Touching(const Element& a, const Element& b, double margin) {
    return std::hypot(b.x - a.x, b.y - a.y) < a.r + b.r + margin;
}

// Bonds touching pairs through the core's own bond rule until the glue block
// is full: pairs of single discs first, then single discs onto pairs, so no
// cluster reaches the four that would burst.
void FillGlueBlock(ElementStore& store) {
    Element* e = store.elements();
    int bonds = 0;
    for (int largest_cluster : {2, 3}) {
        for (int i = 0; i < store.pe_n(); ++i) {
            for (int j = i + 1; j < store.pe_n() && bonds < store.glue_n(); ++j) {
                if (!e[i].exists || !e[j].exists || !Touching(e[i], e[j], 0)) continue;
                if (e[i].cluster_id == e[j].cluster_id) continue;
                if (e[i].cluster_size + e[j].cluster_size > largest_cluster) continue;
                const double d = std::hypot(e[j].x - e[i].x, e[j].y - e[i].y);
                Kornbel::TryBond(e, store.pe_n(), store.wa_n(), store.glue_n(), store.bomb_n(), i,
                                 j, (e[j].x - e[i].x) / d, (e[j].y - e[i].y) / d);
                ++bonds;
            }
        }
    }
    if (bonds < store.glue_n()) throw std::runtime_error("too few touching pairs to bond");
}

void FillBombBlock(ElementStore& store) {
    for (int k = 0; k < store.bomb_n(); ++k) {
        Element& bomb = store.elements()[store.bomb_start() + k];
        bomb.exists = true;
        bomb.x = kBombParkingX + 4 * kDiscRadius * k;
        bomb.y = 0;
        bomb.r = Kornbel::kBlastRadiusFactor * kDiscRadius;
        bomb.life = std::numeric_limits<int>::max();  // outlasts any run
    }
}

// Hands out the six kinds so that no two touching clusters share one: the
// settled scene then never bonds or bursts. Clusters are served from the
// bottom of the pile up, so few of a cluster's neighbours have a kind yet.
void AssignKinds(ElementStore& store) {
    Element* e = store.elements();
    std::vector<int> discs;
    for (int i = 0; i < store.pe_n(); ++i) {
        if (e[i].exists) discs.push_back(i);
    }
    std::sort(discs.begin(), discs.end(), [e](int a, int b) { return e[a].y < e[b].y; });

    std::map<int, int> kind_of_cluster;
    for (int first : discs) {
        const int cluster = e[first].cluster_id;
        if (kind_of_cluster.contains(cluster)) continue;
        std::array<bool, kKinds> taken{};
        for (int member : discs) {
            if (e[member].cluster_id != cluster) continue;
            for (int other : discs) {
                const auto found = kind_of_cluster.find(e[other].cluster_id);
                if (found != kind_of_cluster.end() && Touching(e[member], e[other], kKindMargin)) {
                    taken[found->second] = true;
                }
            }
        }
        const auto free_kind = std::find(taken.begin(), taken.end(), false);
        if (free_kind == taken.end()) throw std::runtime_error("six kinds do not suffice");
        kind_of_cluster[cluster] = static_cast<int>(free_kind - taken.begin());
    }
    for (int i : discs) e[i].type = kind_of_cluster[e[i].cluster_id];
}

// Steps on and checks that no disc, bond or bomb came or went.
void CheckStable(ElementStore& store) {
    const auto census = [&store] {
        return std::array<int, 3>{
            Kornbel::CountInUse(store.elements(), Kornbel::ParticleBlock(store.blocks())),
            Kornbel::CountInUse(store.elements(), Kornbel::GlueBlock(store.blocks())),
            Kornbel::CountInUse(store.elements(), Kornbel::BombBlock(store.blocks()))};
    };
    const auto before = census();
    Settle(store, kCheckSteps);
    if (census() != before) throw std::runtime_error("the settled scene bonds or bursts");
}

std::unique_ptr<ElementStore> BuildScene(const SceneRecipe& recipe) {
    auto store = std::make_unique<ElementStore>(recipe.blocks);
    PlaceWalls(*store, recipe.box);
    RainDiscs(*store, recipe.box, recipe.discs);
    Settle(*store, kSettleSteps);
    if (recipe.full_blocks) {
        FillGlueBlock(*store);
        FillBombBlock(*store);
        Settle(*store, kSettleSteps);
    }
    AssignKinds(*store);
    CheckStable(*store);
    return store;
}

// Copies every record and the whole contact history; the copy's records keep
// pointing at the copy's own history.
void CopyScene(const ElementStore& from, ElementStore& to) {
    const int history_length = from.pe_n() + from.wa_n();
    for (int k = 0; k < from.size(); ++k) {
        Element& target = to.elements()[k];
        double* const spring_n = target.spring_n;
        double* const spring_t = target.spring_t;
        const Element& source = from.elements()[k];
        target = source;
        target.spring_n = spring_n;
        target.spring_t = spring_t;
        if (k < history_length) {
            std::copy_n(source.spring_n, history_length, spring_n);
            std::copy_n(source.spring_t, history_length, spring_t);
        }
    }
}

}  // namespace

const std::vector<SceneRecipe>& BenchScenes() {
    static const std::vector<SceneRecipe> scenes = {
        {"25", 25, kStandardBox, false},   {"50", 50, kStandardBox, false},
        {"100", 100, kStandardBox, false}, {"150", 150, kStandardBox, false},
        {"200", 200, kTallBox, false},     {"full", 200, kTallBox, true},
    };
    return scenes;
}

const std::vector<SceneRecipe>& ScalingScenes() {
    static const std::vector<SceneRecipe> scenes = [] {
        std::vector<SceneRecipe> wide;
        for (const int times : {4, 8, 16}) {
            const int discs = 100 * times;
            wide.push_back({std::to_string(discs), discs,
                            Box{times * kStandardBox.width, kStandardBox.height}, false,
                            Kornbel::BlockSizes{discs, kWindowBlocks.wa_n, kWindowBlocks.glue_n,
                                                kWindowBlocks.bomb_n}});
        }
        return wide;
    }();
    return scenes;
}

std::unique_ptr<ElementStore> SettledScene(const SceneRecipe& recipe) {
    static std::map<std::string, std::unique_ptr<ElementStore>> settled;
    auto& original = settled[recipe.name];
    if (!original) original = BuildScene(recipe);
    auto copy = std::make_unique<ElementStore>(recipe.blocks);
    CopyScene(*original, *copy);
    return copy;
}

int CountContacts(const ElementStore& store) {
    const Element* e = store.elements();
    int contacts = 0;
    for (int i = 0; i < store.pe_n(); ++i) {
        if (!e[i].exists) continue;
        for (int j = i + 1; j < store.pe_n(); ++j) {
            if (e[j].exists && Touching(e[i], e[j], 0)) ++contacts;
        }
        for (int w = store.wall_start(); w < store.glue_start(); ++w) {
            const Element& wall = e[w];
            if (!wall.exists) continue;
            const double distance = std::fabs(Kornbel::LineOf(wall).DistanceOf(e[i].x, e[i].y));
            if (e[i].r + wall.r > distance) ++contacts;
        }
    }
    return contacts;
}

}  // namespace KornbelBench
