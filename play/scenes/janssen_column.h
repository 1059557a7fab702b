// A Janssen column: a tall narrow column with a roof, filled from the top
// row by row with discs of two sizes, each row's sizes and gaps drawn at
// random (so that they neither stack in towers nor pack in a crystal). The walls carry part of the
// pile's weight by friction, so the floor's load grows ever more slowly with the fill height and
// saturates (Janssen 1895).
#pragma once

#include <vector>

#include "play/scenes/experiment.h"

namespace Kornbel {

class JanssenColumn : public Experiment {
public:
    static constexpr int kDiscs = 200;
    static constexpr int kMinDiscs = 20;
    static constexpr int kMaxDiscs = 260;  // fills the column to some 170 of its 200
    // The box's physics with walls that grip: the stiffest tangential wall
    // spring the parameters allow, force / length. With the box's 1000 a
    // disc pressed on a wall by N slides N / 1000 before the wall carries
    // it, and a pile comes to rest with its walls carrying little.
    static constexpr Physics kPhysics = [] {
        Physics physics = kSpecifiedPhysics;
        physics.wall_contact.ks = 50000;
        return physics;
    }();
    static constexpr double kHalfWidth = 10;  // centre to each side wall, length
    static constexpr double kHeight = 200;    // floor (y = 0) to roof, length
    // Frames between two rows at the soonest, and the gap a row needs below
    // it: no disc's top above the new row's lowest point, length.
    static constexpr int kRowInterval = 20;
    static constexpr double kRowGap = 1;

    JanssenColumn(int discs, const Physics& physics);

    // "discs", "fill height" (twice the mean height of the centres),
    // "floor load" (the floor's force, averaged over the frame's steps),
    // "weight" of the discs and "load share", the load over the weight.
    std::vector<Figure> Figures() const override;

    // Slot of the floor.
    int floor_slot() const { return store().pe_n() + 3; }

private:
    void Feed() override;
    void Measure(int step_of_frame) override;
    int discs_;
    int placed_ = 0;
    int frames_since_row_ = kRowInterval;
    double load_sum_ = 0;
    double load_ = 0;
};

}  // namespace Kornbel
