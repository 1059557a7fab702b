// A uniform grid over the particles present at the start of a contact pass,
// used to find every particle that may touch a given one without testing all
// pairs; positions and radii do not change during a pass. Cells are at least
// as wide as the largest touching distance, so two touching particles always
// lie in the same or adjacent cells.
#pragma once

#include <vector>

#include "kornbel.h"

namespace Kornbel {

class ContactGrid {
public:
    // Sorts the existing particles of [0, pe_n) into cells.
    void Build(const Element* elements, int pe_n);

    // Appends, in cell order, every particle j > i close enough that it may
    // touch particle p = elements[i], which must have existed at Build.
    void AppendNear(int i, const Element& p, std::vector<int>& out) const;

    // One past the highest index of a particle present at Build.
    int end() const { return end_; }

private:
    int Cell(double x, double y) const;

    bool everything_near_ = false;  // a particle with non-finite data: no grid
    int pe_n_ = 0;
    int end_ = 0;
    int cells_x_ = 1, cells_y_ = 1;
    double x0_ = 0, y0_ = 0, h_ = 1;
    std::vector<int> cell_of_;       // per particle; -1 when absent
    std::vector<int> cell_start_;    // first item of each cell, plus an end marker
    std::vector<int> items_;         // particle indices by cell, increasing within a cell
    std::vector<double> x_, y_, r_;  // the items' centres and radii
    std::vector<int> fill_;          // next free item of each cell while sorting
};

}  // namespace Kornbel
