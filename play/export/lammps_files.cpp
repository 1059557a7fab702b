/*
 * Writes the LAMMPS data file and input script. Both get the tiled box from BoxOf. LammpsData
 * writes each disc in use once per tile, numbering atoms from 1 across all tiles, then a
 * Velocities section in the same order. LammpsScript writes comments on what LAMMPS leaves out or
 * does differently, then variables for the converted contact laws and the inset walls, then fixed
 * commands that expand those variables and read stem.data. Its damping rates rest on the mean disc
 * mass from MassesOf.
 */
#include "play/export/lammps_files.h"

#include <algorithm>

#include "core/blocks.h"
#include "core/constants.h"
#include "core/verlet_list.h"
#include "play/export/lammps_conversion.h"
#include "play/state/state.h"

namespace Kornbel {

namespace {

// Space left between a tile's walls and highest disc and the next tile,
// length: discs pressing a wall overlap its line a little.
constexpr double kTileGap = 1;

// left to top enclose all tiles together; tile_width and tile_height are the steps from one tile
// to the next.
struct TiledBox {
    double left, right, bottom, top;
    double tile_width, tile_height;  // how far one tile lies from the next
};

// The box's walls around the lowest left tile, and the last tile's box.
TiledBox BoxOf(const ElementStore& store, const Tiling& tiling) {
    // highest starts at the floor, so a scene with no discs gets a tile height of just the gap.
    // For example, a pile top 3 above the floor in a box 10 high gives tile_height 3 + 1 = 4; with
    // ny = 2 the top is floor + 4 + 10.
    const double width = 2 * kBoxHalfWidth;
    const double height = 2 * kBoxHalfHeight;
    const double floor = -kBoxHalfHeight;
    double highest = floor;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& d = store.elements()[i];
        if (d.exists) highest = std::max(highest, d.y + d.r);
    }
    const double tile_width = width + kTileGap;
    // The cap keeps a disc poking above the box from spreading tiles further apart than a whole
    // box.
    const double tile_height = std::min(height, highest - floor) + kTileGap;
    // The right edge is the last tile's left edge plus one width; nx = 3 puts it 2 * (width + 1) +
    // width from the left wall.
    return {-kBoxHalfWidth, -kBoxHalfWidth + (tiling.nx - 1) * tile_width + width,
            floor,          floor + (tiling.ny - 1) * tile_height + height,
            tile_width,     tile_height};
}

struct DiscMasses {
    double mean = 0;
    bool equal = true;
};

// Each disc is compared with the mean of those before it. While all of them match, that mean is
// exactly their common mass, so the exact comparison works. Masses 2, 2, 3 clear `equal` at the
// third disc, and it stays cleared.
DiscMasses MassesOf(const ElementStore& store) {
    DiscMasses masses;
    int discs = 0;
    double sum = 0;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& d = store.elements()[i];
        if (!d.exists) continue;
        if (discs > 0 && d.m != sum / discs) masses.equal = false;
        sum += d.m;
        ++discs;
    }
    // A scene with no disc still gets finite damping rates.
    masses.mean = discs > 0 ? sum / discs : 1;
    return masses;
}

std::string Number(double value) { return ExactDecimal(value); }

// Writes five variables under a prefix: "" gives kn…mu for pair_style, "wall_" gives
// wall_kn…wall_mu for the wall fixes. The gamma values are the dashpot constants divided by
// reduced_mass.
void ContactLaw(std::string& out, std::string_view prefix, const ContactParameters& law,
                double reduced_mass) {
    const LammpsDamping damping = DampingFor(law, reduced_mass);
    const std::string p(prefix);
    out += "variable " + p + "kn equal " + Number(law.kn) + "  # normal stiffness, force/length\n";
    out +=
        "variable " + p + "kt equal " + Number(law.ks) + "  # tangential stiffness, force/length\n";
    out += "variable " + p + "gamma_n equal " + Number(damping.gamma_n) +
           "  # normal damping c_n / m_eff, 1/s\n";
    out += "variable " + p + "gamma_t equal " + Number(damping.gamma_t) +
           "  # tangential damping c_t / m_eff, 1/s\n";
    out += "variable " + p + "mu equal " + Number(law.mu) + "  # Coulomb friction\n";
}

}  // namespace

// Any character outside ASCII letters, digits and ._-+ fails, and so does an empty stem. "my pile"
// fails on its space, and the message quotes the stem.
std::string LammpsStemFault(std::string_view stem) {
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-' || c == '+';
    };
    if (stem.empty() || !std::all_of(stem.begin(), stem.end(), plain)) {
        return "a LAMMPS file name takes letters, digits and ._-+ only, not '" + std::string(stem) +
               "'";
    }
    return {};
}

std::string LammpsData(const ElementStore& store, const Tiling& tiling) {
    const TiledBox box = BoxOf(store, tiling);
    const int discs = CountInUse(store.elements(), ParticleBlock(store.blocks()));
    // discs is cast to long long before either multiplication, so the atom count is formed in 64
    // bits.
    const long long atoms = static_cast<long long>(discs) * tiling.nx * tiling.ny;
    // The number of atom types is kDropKinds, whether or not every kind is present. The thin z
    // range of -0.5 to 0.5 holds the flat 2D run.
    std::string out = "Kornbel scene of " + std::to_string(atoms) + " discs\n\n" +
                      std::to_string(atoms) + " atoms\n" + std::to_string(kDropKinds) +
                      " atom types\n\n" + Number(box.left) + " " + Number(box.right) +
                      " xlo xhi\n" + Number(box.bottom) + " " + Number(box.top) +
                      " ylo yhi\n-0.5 0.5 zlo zhi\n\nAtoms # sphere\n\n";
    // Velocities are gathered in a second string during the same loop, so their ids line up with
    // the Atoms lines; that string is appended once the Atoms section is whole.
    std::string velocities = "\nVelocities\n\n";
    long long id = 0;
    // Tiles go row by row and id runs on across them, so tile (tx, ty) gets ids after every tile
    // written before it.
    for (int ty = 0; ty < tiling.ny; ++ty) {
        for (int tx = 0; tx < tiling.nx; ++tx) {
            for (int i = 0; i < store.pe_n(); ++i) {
                const Element& d = store.elements()[i];
                if (!d.exists) continue;
                const std::string n = std::to_string(++id);
                // The Atoms line reads id, type, diameter, density, x, y, z. The density comes
                // from the disc's own mass, and the position is shifted by whole tile steps.
                out += n + " " + std::to_string(d.type + 1) + " " + Number(2 * d.r) + " " +
                       Number(LammpsDensity(d.m, d.r)) + " " + Number(d.x + tx * box.tile_width) +
                       " " + Number(d.y + ty * box.tile_height) + " 0\n";
                // Both spin counter-clockwise for a positive rate about z.
                velocities += n + " " + Number(d.vx) + " " + Number(d.vy) + " 0 0 0 " +
                              Number(d.omega) + "\n";
            }
        }
    }
    return out + velocities;
}

std::string LammpsScript(const ElementStore& store, std::string_view stem, const Tiling& tiling) {
    const TiledBox box = BoxOf(store, tiling);
    // The mean mass sets the damping rates. The bond and blast counts appear only in the script's
    // comments.
    const DiscMasses masses = MassesOf(store);
    const int bonds = CountInUse(store.elements(), GlueBlock(store.blocks()));
    const int blasts = CountInUse(store.elements(), BombBlock(store.blocks()));
    std::string out = "# A Kornbel scene for LAMMPS. In this folder: lmp -in " + std::string(stem) +
                      ".in\n# runs 2000 steps; -var steps N runs N.\n";
    // The tiling note appears only when there is more than one tile.
    if (tiling.nx * tiling.ny > 1) {
        out += "# The pile is tiled " + std::to_string(tiling.nx) + " x " +
               std::to_string(tiling.ny) + " times in one box.\n";
    }
    out +=
        "#\n"
        "# Left out, having no counterpart in LAMMPS's granular model:\n"
        "# - the glue bonds between touching discs of one kind (" +
        std::to_string(bonds) +
        " in this scene),\n"
        "# - the bursts of four or more bonded discs and their blasts (" +
        std::to_string(blasts) +
        " live),\n"
        "# - the drop of a new disc every 80 frames, and the hand.\n"
        "# Discs of every kind interact alike; the atom type is the kind plus 1.\n"
        "#\n"
        "# Where the two contact laws differ:\n"
        "# - Normal spring. LAMMPS's is kn times the overlap. Kornbel's is incremental:\n"
        "#   it adds kn times each step's approach, starting with the whole approach of\n"
        "#   the step in which the contact began.\n"
        "# - Dashpots. LAMMPS's scale with the pair's reduced mass (m_eff gamma v),\n"
        "#   Kornbel's do not (c v); gamma = c / m_eff below is exact for equal discs.\n";
    // The mean-mass caveat is written only when MassesOf found the masses unequal.
    if (!masses.equal) {
        out += "#   The discs here differ in mass: gamma is taken at their mean mass " +
               Number(masses.mean) + ",\n#   so pairs of other masses are damped otherwise.\n";
    }
    out +=
        "# - Tangential spring. When a contact slides, LAMMPS cuts its spring back to\n"
        "#   the Coulomb cap mu |Fn|; Kornbel caps only the force, keeps the full\n"
        "#   spring, and has no tangential force while the normal force is not positive.\n"
        "# - Rotation. Kornbel's discs weigh as spheres, 4/3 pi rho r^3, as LAMMPS's\n"
        "#   sphere atoms do, but turn as flat discs of mass rho pi r^2; LAMMPS turns\n"
        "#   them as discs of their own mass (nve/sphere disc, 0.5 m r^2).\n"
        "# - Integration. Kornbel updates the velocity and then the position from the\n"
        "#   new velocity (semi-implicit Euler); LAMMPS uses velocity Verlet.\n"
        "# - Walls. Kornbel's are lines of half-thickness 0.01 that a disc touches\n"
        "#   within r + 0.01 of the line; LAMMPS's planes touch at r, so they stand\n"
        "#   0.01 inside the lines.\n"
        "# - History. The data file carries no contact history: LAMMPS starts with\n"
        "#   every spring relaxed, so a resting pile first settles anew.\n"
        "\n"
        "units           si\n"
        "dimension       2\n"
        "boundary        f f p\n"
        "atom_style      sphere\n"
        "atom_modify     map array\n"
        "# Granular contacts need the ghost discs' velocities.\n"
        "comm_modify     vel yes\n"
        "newton          off\n"
        "\n"
        "variable        steps index 2000\n";
    out += "variable        dt equal " + Number(kTimeStep) + "  # time step, s\n";
    out += "variable        gravity equal " + Number(store.physics().gravity) +
           "  # along -y, length/s^2\n";
    out += "variable        skin equal " + Number(VerletList::kSkin) +
           "  # neighbour skin beyond touching, length\n";
    // Disc pairs use half the mean mass and walls the whole mean. With a mean of 2, a c_n of 4
    // becomes gamma_n 4 for pairs and 2 for walls.
    ContactLaw(out, "", store.physics().particle_contact, masses.mean / 2);
    ContactLaw(out, "wall_", store.physics().wall_contact, masses.mean);
    // Each wall plane moves inward by the inset: the left and bottom ones up, the right and top
    // ones down.
    out += "variable        wall_left equal " + Number(box.left + kLammpsWallInset) + "\n";
    out += "variable        wall_right equal " + Number(box.right - kLammpsWallInset) + "\n";
    out += "variable        wall_bottom equal " + Number(box.bottom + kLammpsWallInset) + "\n";
    out += "variable        wall_top equal " + Number(box.top - kLammpsWallInset) + "\n";
    // LAMMPS expands ${name} as it reads each line, so every variable these commands use is
    // defined above them.
    out += "\nread_data       " + std::string(stem) +
           ".data\n"
           "\n"
           "pair_style      gran/hooke/history ${kn} ${kt} ${gamma_n} ${gamma_t} ${mu} 1\n"
           "pair_coeff      * *\n"
           "neighbor        ${skin} bin\n"
           "neigh_modify    delay 0 every 1 check yes\n"
           "\n"
           "fix             integrate all nve/sphere disc\n"
           "fix             weight all gravity ${gravity} vector 0 -1 0\n"
           "fix             sides all wall/gran hooke/history ${wall_kn} ${wall_kt} &\n"
           "                ${wall_gamma_n} ${wall_gamma_t} ${wall_mu} 1 xplane ${wall_left} "
           "${wall_right}\n"
           "fix             floor_and_lid all wall/gran hooke/history ${wall_kn} ${wall_kt} &\n"
           "                ${wall_gamma_n} ${wall_gamma_t} ${wall_mu} 1 yplane ${wall_bottom} "
           "${wall_top}\n"
           "fix             flat all enforce2d\n"
           "\n"
           "timestep        ${dt}\n"
           "thermo_style    custom step atoms ke\n"
           "thermo_modify   lost error\n"
           "thermo          100\n"
           "# dump          discs all custom 100 discs.dump id type x y vx vy omegaz\n"
           "run             ${steps}\n";
    return out;
}

}  // namespace Kornbel
