// kornbel_lammps_piles OUT_DIR: writes every settled disc pile of the step
// benchmark as LAMMPS input, so that scripts/lammps_bench.sh can time LAMMPS's
// gran/hooke/history on the very same discs (bench/lammps/pile.in runs them).
// For each pile of N discs it writes
//   OUT_DIR/pile_N.data    the discs (atom_style sphere), the walls' box and
//                          the velocities, for read_data;
//   OUT_DIR/pile_N.params  LAMMPS variables: Kornbel's time step, gravity,
//                          Verlet skin, contact law and wall lines.
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "core/constants.h"
#include "core/element_store.h"
#include "core/verlet_list.h"
#include "play/export/export.h"
#include "scenes.h"

namespace KornbelBench {

namespace {

using Kornbel::ContactParameters;
using Kornbel::Element;
using Kornbel::ElementStore;

// The shortest decimal text that reads back as exactly this double.
std::string Exact(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

// The one mass all discs of a pile share. LAMMPS scales its dashpots with the
// pair's reduced mass while Kornbel's do not, so the two laws only coincide
// when every disc weighs the same.
double CommonMass(const ElementStore& store) {
    double mass = 0;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& e = store.elements()[i];
        if (!e.exists) continue;
        if (mass != 0 && e.m != mass) throw std::runtime_error("the discs differ in mass");
        mass = e.m;
    }
    return mass;
}

// The contact law in LAMMPS's terms (lammps_conversion.h): the dashpots as
// damping rates over the pair's reduced mass.
void WriteContactLaw(std::ostream& out, const std::string& prefix, const ContactParameters& law,
                     double reduced_mass) {
    const Kornbel::LammpsDamping damping = Kornbel::DampingFor(law, reduced_mass);
    out << "variable " << prefix << "kn equal " << Exact(law.kn)
        << "  # normal stiffness, force/length\n"
        << "variable " << prefix << "kt equal " << Exact(law.ks)
        << "  # tangential stiffness, force/length\n"
        << "variable " << prefix << "gamma_n equal " << Exact(damping.gamma_n)
        << "  # normal damping c_n / m_eff, 1/s\n"
        << "variable " << prefix << "gamma_t equal " << Exact(damping.gamma_t)
        << "  # tangential damping c_t / m_eff, 1/s\n"
        << "variable " << prefix << "mu equal " << Exact(law.mu) << "  # Coulomb friction\n";
}

void WriteParams(const std::filesystem::path& path, const SceneRecipe& recipe,
                 const ElementStore& store) {
    std::ofstream out(path);
    const double mass = CommonMass(store);
    const double inset = Kornbel::kLammpsWallInset;
    out << "# Kornbel's constants in LAMMPS's terms, written by kornbel_lammps_piles.\n"
        << "variable dt equal " << Exact(kTimeStep) << "  # time step, s\n"
        << "variable gravity equal " << Exact(kGravity) << "  # along -y, length/s^2\n"
        << "variable skin equal " << Exact(Kornbel::VerletList::kSkin)
        << "  # Verlet list skin beyond touching, length\n";
    WriteContactLaw(out, "", Kornbel::kParticleContact, mass / 2);
    WriteContactLaw(out, "wall_", Kornbel::kWallContact, mass);
    out << "variable wall_left equal " << Exact(recipe.box.Left() + inset) << "\n"
        << "variable wall_right equal " << Exact(recipe.box.Right() - inset) << "\n"
        << "variable wall_bottom equal " << Exact(recipe.box.Bottom() + inset) << "\n"
        << "variable wall_top equal " << Exact(recipe.box.Top() - inset) << "\n";
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// atom_style sphere in 2d: one atom type; each atom is "id type diameter
// density x y z" and its velocity "id vx vy vz wx wy wz".
void WriteData(const std::filesystem::path& path, const SceneRecipe& recipe,
               const ElementStore& store) {
    std::ofstream out(path);
    const int discs = Kornbel::CountInUse(store.elements(), Kornbel::ParticleBlock(store.blocks()));
    out << "Kornbel settled pile of " << discs << " discs, written by kornbel_lammps_piles\n\n"
        << discs << " atoms\n"
        << "1 atom types\n\n"
        << Exact(recipe.box.Left()) << " " << Exact(recipe.box.Right()) << " xlo xhi\n"
        << Exact(recipe.box.Bottom()) << " " << Exact(recipe.box.Top()) << " ylo yhi\n"
        << "-0.5 0.5 zlo zhi\n\n"
        << "Atoms # sphere\n\n";
    int id = 0;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& e = store.elements()[i];
        if (!e.exists) continue;
        const double density = Kornbel::LammpsDensity(e.m, e.r);
        out << ++id << " 1 " << Exact(2 * e.r) << " " << Exact(density) << " " << Exact(e.x) << " "
            << Exact(e.y) << " 0\n";
    }
    // Both spin counter-clockwise for a positive rate about z.
    out << "\nVelocities\n\n";
    id = 0;
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& e = store.elements()[i];
        if (!e.exists) continue;
        out << ++id << " " << Exact(e.vx) << " " << Exact(e.vy) << " 0 0 0 " << Exact(e.omega)
            << "\n";
    }
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WritePile(const std::filesystem::path& dir, const SceneRecipe& recipe) {
    const auto store = SettledScene(recipe);
    const std::string stem = "pile_" + recipe.name;
    WriteData(dir / (stem + ".data"), recipe, *store);
    WriteParams(dir / (stem + ".params"), recipe, *store);
    std::cout << "wrote " << (dir / stem).string() << ".{data,params}\n";
}

// Every disc-only pile; the worst case's bonds and bombs have no counterpart
// in LAMMPS's granular model.
void WriteAllPiles(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const auto* scenes : {&BenchScenes(), &ScalingScenes()}) {
        for (const SceneRecipe& recipe : *scenes) {
            if (!recipe.full_blocks) WritePile(dir, recipe);
        }
    }
}

}  // namespace

}  // namespace KornbelBench

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUT_DIR\n";
        return 2;
    }
    try {
        KornbelBench::WriteAllPiles(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
