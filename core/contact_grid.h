// A uniform grid over the particles present at one moment, used to find every
// particle within touching distance plus a skin of a given one without
// testing all pairs. Cells are at least as wide as the largest such distance,
// so two such particles always lie in the same or adjacent cells.
#pragma once

#include <vector>

#include "constants.h"
#include "kornbel.h"

namespace Kornbel {

class ContactGrid {
public:
    // Sorts the existing particles of [0, pe_n) into cells for searches
    // within a skin >= 0 beyond touching.
    void Build(const Element* elements, int pe_n, double skin);

    // Appends, in cell order, every particle j > i whose centre lies within
    // NearDistance(ri + rj, skin) of particle p = elements[i], which must have
    // existed at Build. With a particle that is non-finite or beyond
    // kWildMagnitude, every j > i present is near.
    void AppendNear(int i, const Element& p, std::vector<int>& out) const;

    // Pairs with centres this far apart or closer are near: the reach ri + rj
    // plus the skin, widened by far more than the rounding of any distance.
    static double NearDistance(double reach, double skin) {
        return (reach + skin) * (1 + kNearMargin);
    }

    // One past the highest index of a particle present at Build.
    int end() const { return end_; }

private:
    int Cell(double x, double y) const;

    bool everything_near_ = false;  // a particle with wild data: no grid
    int pe_n_ = 0;
    int end_ = 0;
    int cells_x_ = 1, cells_y_ = 1;
    double x0_ = 0, y0_ = 0, h_ = 1, skin_ = 0;
    std::vector<int> cell_of_;       // per particle; -1 when absent
    std::vector<int> cell_start_;    // first item of each cell, plus an end marker
    std::vector<int> items_;         // particle indices by cell, increasing within a cell
    std::vector<double> x_, y_, r_;  // the items' centres and radii
    std::vector<int> fill_;          // next free item of each cell while sorting
};

}  // namespace Kornbel
