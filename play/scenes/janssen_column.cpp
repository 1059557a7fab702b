/*
 * Fills the column and reads its load. Feed adds one row of discs under the roof once the previous
 * rows have fallen clear of it. Measure averages the floor's force over each frame's steps.
 * Figures reports the fill, the load and the discs' weight.
 */
#include "play/scenes/janssen_column.h"

#include <algorithm>

#include "core/constants.h"
#include "core/kornbel.h"

namespace Kornbel {

namespace {

// Walls after the discs: the two sides, the roof, the floor.
constexpr int kWalls = 4;

}  // namespace

JanssenColumn::JanssenColumn(int discs, const Physics& physics)
    : Experiment({discs, kWalls, 0, 0}, physics), discs_(discs) {
    const WallPose walls[kWalls] = {
        {-kHalfWidth, 0, kHalfPi}, {kHalfWidth, 0, kHalfPi}, {0, kHeight, 0}, {0, 0, 0}};
    PlaceWalls(walls);
}

void JanssenColumn::Feed() {
    ++frames_since_row_;
    if (placed_ == discs_ || frames_since_row_ < kRowInterval) return;
    // The row's centres sit one large radius and one gap below the roof's inner face.
    const double row_y = kHeight - kWallHalfThickness - kLargeRadius - kRowGap;
    const Element* e = store().elements();
    for (int i = 0; i < placed_; ++i) {
        // While any disc's top is still this high, no row is added; frames_since_row_ keeps
        // counting, so the next frame checks again.
        if (e[i].y + e[i].r > row_y - kLargeRadius - kRowGap) return;
    }
    // Sizes drawn at random, each disc up to kRowGap from the one before,
    // while the row fits; then the whole row shifted at random within the
    // room left.
    const double inner = kHalfWidth - kWallHalfThickness;
    std::vector<double> radii, centres;
    double right = -inner;
    // Stops once the discs still to be placed are all in this row.
    while (placed_ + static_cast<int>(radii.size()) < discs_) {
        const double r = DrawRadius();
        const double centre = right + kRowGap * Uniform() + r;
        if (centre + r > inner) break;
        radii.push_back(r);
        centres.push_back(centre);
        right = centre + r;
    }
    // The whole row slides right by a random share of the room past its last disc, so it never
    // crosses the right wall.
    const double shift = (inner - right) * Uniform();
    for (std::size_t k = 0; k < radii.size(); ++k, ++placed_) {
        PlaceDisc(placed_, radii[k], centres[k] + shift, row_y);
    }
    // The interval is counted again only from a row actually placed.
    frames_since_row_ = 0;
}

void JanssenColumn::Measure(int step_of_frame) {
    if (step_of_frame == 0) load_sum_ = 0;
    // The floor's force is negated, as the pile presses the floor downward.
    load_sum_ += -store().elements()[floor_slot()].fy;
    // load_ changes only at the last step, so Figures always sees the mean over the whole last
    // frame.
    if (step_of_frame == kStepsPerFrame - 1) load_ = load_sum_ / kStepsPerFrame;
}

std::vector<Figure> JanssenColumn::Figures() const {
    const Element* e = store().elements();
    const double gravity = store().physics().gravity;
    double height = 0;
    double weight = 0;
    for (int i = 0; i < placed_; ++i) {
        height += e[i].y;
        weight += e[i].m * gravity;
    }
    // For an even fill from the floor, the mean centre height is half the fill's height. For
    // example, centres spread evenly from 0 to 40 have a mean of 20, which gives 40.
    if (placed_ > 0) height = 2 * height / placed_;
    return {{"discs", "", static_cast<double>(placed_)},
            {"fill height", "length", height},
            {"floor load", "force", load_},
            {"weight", "force", weight},
            {"load share", "", weight > 0 ? load_ / weight : 0}};
}

}  // namespace Kornbel
