// A small scene on the window's element array, built and advanced only with
// the core's own routines. Every slot starts empty: no walls, no discs.
#pragma once

#include <array>

#include "core/constants.h"
#include "core/element_store.h"

namespace Kornbel::Validation {

class Scene {
public:
    Scene();

    Element* elements() { return store_.elements(); }
    Element& operator[](int index) { return store_.elements()[index]; }
    ElementStore& store() { return store_; }
    const ElementStore& store() const { return store_; }

    // A disc of the window's radius in particle slot `slot`. Each disc gets
    // the kind `kind`; discs of one kind bond on touch, so by default every
    // disc is a kind of its own (its slot) and nothing bonds or bursts.
    Element& PlaceDisc(int slot, double x, double y, double vx = 0, double vy = 0,
                       double omega = 0);
    Element& PlaceDisc(int slot, double x, double y, double vx, double vy, double omega, int kind);

    // The box's floor line alone, or all four walls of the box.
    void PlaceFloor();
    void PlaceBox();
    int floor_slot() const;
    static double FloorLineY();
    // A centre this close to a wall line, length, has come to it: the walls
    // stop a disc whose centre would cross a line a few last bits short of it.
    static constexpr double kOnTheLine = 1e-9;
    // The height at which a disc's centre is when it just touches the floor:
    // floor line plus disc radius plus the wall's half thickness.
    static double TouchingFloorY();

    void Step(double dt = kTimeStep);
    double KineticEnergy() const;  // translation and rotation of every disc

private:
    void PlaceWall(int box_wall);

    ElementStore store_;
    std::array<double, 10> param_{};
};

}  // namespace Kornbel::Validation
