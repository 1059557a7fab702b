// The bombs in use during a contact pass and their push on a particle. The
// blasts are kept in slot order, as the pushes must be added in that order,
// and sorted by x so that a particle only looks at blasts within its reach.
#pragma once

#include <vector>

#include "kornbel.h"

namespace Kornbel {

class BombField {
public:
    // Lists the bombs in use in [bomb_start, bomb_end).
    void Build(const Element* elements, int bomb_start, int bomb_end);

    // Adds the push of every blast that overlaps particle p, in slot order.
    void Push(Element& p) {
        if (!x_.empty()) PushFromListed(p);
    }

private:
    void PushFromListed(Element& p);
    void PushFrom(Element& p, std::size_t k) const;

    // Blasts in slot order.
    std::vector<double> x_, y_, r_;
    // Positions into the slot-order arrays, by increasing x.
    std::vector<int> by_x_;
    double r_max_ = 0;
    bool scan_all_ = false;  // a blast with non-finite data: no ordering by x
    std::vector<int> hits_;
};

}  // namespace Kornbel
