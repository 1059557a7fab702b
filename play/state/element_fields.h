// The double fields of an element record, by name, in the record's order.
// The state hash visits them in this order, and the snapshot check reads
// them by these names.
#pragma once

#include <array>
#include <utility>

#include "core/kornbel.h"

namespace Kornbel {

inline constexpr std::array<std::pair<const char*, double Element::*>, 22> kRealFields{{
    {"r", &Element::r},
    {"m", &Element::m},
    {"inertia", &Element::inertia},
    {"x", &Element::x},
    {"y", &Element::y},
    {"theta", &Element::theta},
    {"vx", &Element::vx},
    {"vy", &Element::vy},
    {"omega", &Element::omega},
    {"ax", &Element::ax},
    {"ay", &Element::ay},
    {"alpha", &Element::alpha},
    {"dx", &Element::dx},
    {"dy", &Element::dy},
    {"dtheta", &Element::dtheta},
    {"fx", &Element::fx},
    {"fy", &Element::fy},
    {"torque", &Element::torque},
    {"glue_angle_a", &Element::glue_angle_a},
    {"glue_angle_b", &Element::glue_angle_b},
    {"glue_nx", &Element::glue_nx},
    {"glue_ny", &Element::glue_ny},
}};

}  // namespace Kornbel
