// A heap: discs of two sizes poured one by one onto a wide floor, each just
// above the heap's top, build a heap whose sides settle at the angle of
// repose.
#pragma once

#include <vector>

#include "play/scenes/experiment.h"

namespace Kornbel {

class Heap : public Experiment {
public:
    static constexpr int kDiscs = 400;
    static constexpr int kMinDiscs = 200;      // fewer spread out in a layer
    static constexpr int kMaxDiscs = 600;      // a heap well clear of the side walls
    static constexpr double kHalfWidth = 200;  // centre to each side wall, length
    static constexpr double kHeight = 150;     // floor (y = 0) to roof, length
    // A disc is poured every kPourInterval frames at the soonest, this far
    // above the heap's top, length, and only when nothing is near that point.
    static constexpr int kPourInterval = 20;
    static constexpr double kPourHeight = 8;

    Heap(int discs, const Physics& physics);

    // "discs", "heap height" (its top over the floor), the angles of its
    // "left side" and "right side" in degrees (the slope of its surface
    // between a fifth and four fifths of its height, fitted by least
    // squares) and their mean, the "angle".
    std::vector<Figure> Figures() const override;

private:
    void Feed() override;
    void Measure(int) override {}
    // The top of the highest disc, length.
    double Top() const;

    int discs_;
    int poured_ = 0;
    int frames_since_pour_ = kPourInterval;
};

}  // namespace Kornbel
