// Kornbel's contact law in the terms of LAMMPS's gran/hooke/history, for the
// export and for the benchmark that times LAMMPS on Kornbel's piles.
//
// LAMMPS's Hookean contact force is kn delta - m_eff gamma_n v_n along the
// normal and kt s - m_eff gamma_t v_t along the tangent, with the damping
// rates gamma in 1/s; Kornbel's dashpots are c v, force s / length. The same
// dashpot force therefore needs gamma = c / m_eff, with m_eff = m / 2 for two
// equal discs and m_eff = m for a disc on an immovable wall.
#pragma once

#include <numbers>

#include "core/constants.h"

namespace Kornbel {

struct LammpsDamping {
    double gamma_n;  // normal damping rate, 1/s
    double gamma_t;  // tangential damping rate, 1/s
};

inline LammpsDamping DampingFor(const ContactParameters& law, double reduced_mass) {
    return {law.cn / reduced_mass, law.cs / reduced_mass};
}

// LAMMPS weighs a sphere-style atom as a sphere, 4/3 pi r^3 density, as
// Kornbel weighs its discs; the density is taken from Kornbel's mass so that
// the masses agree to the last digits in spite of the two values of pi.
inline double LammpsDensity(double mass, double radius) {
    return mass / (4.0 / 3.0 * std::numbers::pi * radius * radius * radius);
}

// A disc touches a wall line when its centre comes within r plus the wall's
// half-thickness; LAMMPS's wall planes touch at r, so they stand that
// half-thickness inside the line, length.
inline constexpr double kLammpsWallInset = kWallHalfThickness;

}  // namespace Kornbel
