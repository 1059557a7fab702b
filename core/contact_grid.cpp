/*
 * Finds the extent of the existing particles, picks a cell width no smaller than the widest near
 * distance, and counting-sorts the particles into cells, copying their centres and radii beside
 * the indices. AppendNear then scans the up to 3 x 3 cells around a particle and tests each later
 * index against the copied data, so Build must run before any AppendNear. Wild data, a non-finite
 * extent or a too-narrow cell skips the grid, and every later index counts as near.
 */
#include "contact_grid.h"

#include <algorithm>
#include <cmath>

#include "kornbel_assert.h"

namespace Kornbel {

namespace {

// At most this many cells across the occupied extent in each direction.
constexpr double kMaxCellsAcross = 64;

}  // namespace

int ContactGrid::Cell(double x, double y) const {
    // Points outside the built extent are clamped into the edge cells. For example, with x0_ = 0
    // and h_ = 2, x = 5 gives u = 2 and so column 2.
    const double u = std::floor((x - x0_) / h_);
    const double v = std::floor((y - y0_) / h_);
    const int cx = static_cast<int>(std::clamp(u, 0.0, static_cast<double>(cells_x_ - 1)));
    const int cy = static_cast<int>(std::clamp(v, 0.0, static_cast<double>(cells_y_ - 1)));
    return cy * cells_x_ + cx;
}

namespace {

// The negated comparison is also true for NaN, which fails every comparison, so NaN counts as wild
// like infinity.
bool Wild(double v) { return !(std::fabs(v) <= kWildMagnitude); }

}  // namespace

void ContactGrid::Build(const Element* elements, int pe_n, double skin) {
    KORNBEL_ASSERT(pe_n >= 0 && skin >= 0);
    pe_n_ = pe_n;
    skin_ = skin;
    end_ = 0;
    everything_near_ = false;
    cell_of_.assign(static_cast<std::size_t>(pe_n), -1);

    double x_min = 0, x_max = 0, y_min = 0, y_max = 0, r_max = 0;
    bool any = false;
    for (int i = 0; i < pe_n; ++i) {
        const Element& p = elements[i];
        if (!p.exists) continue;
        // Ends as one past the highest existing index, which bounds the scan of AppendNear without
        // a grid.
        end_ = i + 1;
        if (Wild(p.x) || Wild(p.y) || Wild(p.r)) everything_near_ = true;
        if (!any) {
            x_min = x_max = p.x;
            y_min = y_max = p.y;
            any = true;
        }
        x_min = std::min(x_min, p.x);
        x_max = std::max(x_max, p.x);
        y_min = std::min(y_min, p.y);
        y_max = std::max(y_max, p.y);
        r_max = std::max(r_max, p.r);
    }

    if (everything_near_) return;

    // A near pair is at most NearDistance(2 r_max, skin) apart; the further
    // kNearMargin covers the rounding of cell coordinates, and the extent
    // bound keeps the cell count small whatever the scene.
    const double span = std::max(x_max - x_min, y_max - y_min);
    x0_ = x_min;
    y0_ = y_min;
    // The span / 64 floor caps the columns and rows at 65. For example, span 40, r_max 3 and skin
    // 0.5 give h_ of about 6.5000065 and floor(40 / 6.5000065) + 1 = 7 columns.
    h_ = std::max(NearDistance(2 * r_max, skin) * (1 + kNearMargin), span / kMaxCellsAcross);
    if (!std::isfinite(span) || !std::isfinite(h_) || h_ < kMinCellWidth) {
        everything_near_ = true;
        return;
    }
    // The + 1 gives the particle at x_max, which lands exactly on a cell edge, a cell of its own.
    cells_x_ = static_cast<int>(std::floor((x_max - x_min) / h_)) + 1;
    cells_y_ = static_cast<int>(std::floor((y_max - y_min) / h_)) + 1;

    // Counting sort by cell; scanning particles in index order keeps each
    // cell's list increasing.
    const int cells = cells_x_ * cells_y_;
    // Counts go one slot ahead, so the running sum below turns them into each cell's first item,
    // with the total in the last slot.
    cell_start_.assign(static_cast<std::size_t>(cells) + 1, 0);
    for (int i = 0; i < pe_n; ++i) {
        if (!elements[i].exists) continue;
        const int c = Cell(elements[i].x, elements[i].y);
        cell_of_[static_cast<std::size_t>(i)] = c;
        ++cell_start_[static_cast<std::size_t>(c) + 1];
    }
    for (int c = 0; c < cells; ++c) {
        cell_start_[static_cast<std::size_t>(c) + 1] += cell_start_[static_cast<std::size_t>(c)];
    }
    const auto items = static_cast<std::size_t>(cell_start_.back());
    items_.resize(items);
    x_.resize(items);
    y_.resize(items);
    r_.resize(items);
    // Cursors start at each cell's first item and advance as items are written.
    fill_.assign(cell_start_.begin(), cell_start_.end() - 1);
    for (int i = 0; i < pe_n; ++i) {
        const int c = cell_of_[static_cast<std::size_t>(i)];
        if (c < 0) continue;
        const auto k = static_cast<std::size_t>(fill_[static_cast<std::size_t>(c)]++);
        items_[k] = i;
        x_[k] = elements[i].x;
        y_[k] = elements[i].y;
        r_[k] = elements[i].r;
    }
}

void ContactGrid::AppendNear(int i, const Element& p, std::vector<int>& out) const {
    KORNBEL_ASSERT(0 <= i && i < pe_n_);
    if (everything_near_) {
        // Indices of absent particles below end_ are listed too; TouchParticles skips them.
        for (int j = i + 1; j < end_; ++j) out.push_back(j);
        return;
    }
    const int c = cell_of_[static_cast<std::size_t>(i)];
    KORNBEL_ASSERT(c >= 0);  // i existed at Build
    const int cx = c % cells_x_;
    const int cy = c / cells_x_;
    const int x_lo = std::max(cx - 1, 0);
    const int x_hi = std::min(cx + 1, cells_x_ - 1);
    // The cells of one row are adjacent in items_: one run per row.
    for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, cells_y_ - 1); ++y) {
        const int begin = cell_start_[static_cast<std::size_t>(y * cells_x_ + x_lo)];
        const int end = cell_start_[static_cast<std::size_t>(y * cells_x_ + x_hi) + 1];
        for (int k = begin; k < end; ++k) {
            const auto uk = static_cast<std::size_t>(k);
            const int j = items_[uk];
            // Only later indices, so each pair is listed once, from its lower particle.
            if (j <= i) continue;
            const double ox = x_[uk] - p.x;
            const double oy = y_[uk] - p.y;
            const double near = NearDistance(p.r + r_[uk], skin_);
            // Squared distances avoid a sqrt; the widened NearDistance covers their rounding.
            if (ox * ox + oy * oy <= near * near) out.push_back(j);
        }
    }
}

}  // namespace Kornbel
