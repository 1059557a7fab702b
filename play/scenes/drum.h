// A rotating drum: a ring of wall segments turning about its centre, some
// two fifths full of discs. As it turns faster, measured by its Froude number
// Fr = ω² R / g, the bed rolls with a flat surface at a steady angle,
// cascades and then cataracts, discs thrown off its top, and at last
// centrifuges, every disc pressed to the rim and turning with it
// (Mellmann 2001).
#pragma once

#include <array>
#include <vector>

#include "play/scenes/experiment.h"

namespace Kornbel {

class Drum : public Experiment {
public:
    static constexpr int kDiscs = 150;
    static constexpr int kMinDiscs = 50;
    static constexpr int kMaxDiscs = 160;  // as many as its rows take at the start
    static constexpr double kRadius = 40;  // the ring's, to its segments' lines, length
    static constexpr int kSegments = 60;
    // The Froude number, from creeping to well past centrifuging.
    // The box's physics with a rim that grips, as the Janssen column's
    // walls: the stiffest tangential wall spring the parameters allow.
    static constexpr Physics kPhysics = [] {
        Physics physics = kSpecifiedPhysics;
        physics.wall_contact.ks = 50000;
        return physics;
    }();
    static constexpr std::array kControls{
        SceneControl{"froude", "Froude number", "", 0.001, 3, 0.1}};

    Drum(int discs, const Physics& physics, double froude);

    // "discs", "froude", "turns" of the drum so far, "surface angle" (degrees: the
    // slope of the bed's top, fitted over its middle half, rising the way
    // the rim moves), "airborne share" (of the discs touching nothing) and
    // "turning share" (of the discs moving as the drum's point where they
    // are, as in a solid body).
    std::vector<Figure> Figures() const override;

private:
    void Feed() override {}
    void Measure(int) override {}

    double froude_;
    double omega_;  // rad / s, counterclockwise
};

}  // namespace Kornbel
