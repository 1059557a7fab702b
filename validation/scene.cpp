/*
 * Builds a small scene inside an ElementStore sized from kWindowBlocks and advances it with the
 * core's CalcStep. Discs go into particle slots by index, and the box walls go into fixed slots
 * from wall_start() on. Step hands CalcStep the store's four counts and the zero-filled param_
 * array.
 */
#include "scene.h"

namespace Kornbel::Validation {

namespace {

// kBoxWalls lists left, right, top, bottom.
constexpr int kFloorWall = 3;

}  // namespace

Scene::Scene()
    : store_(kWindowBlocks.pe_n, kWindowBlocks.wa_n, kWindowBlocks.glue_n, kWindowBlocks.bomb_n) {}

Element& Scene::PlaceDisc(int slot, double x, double y, double vx, double vy, double omega) {
    return PlaceDisc(slot, x, y, vx, vy, omega, slot);
}

Element& Scene::PlaceDisc(int slot, double x, double y, double vx, double vy, double omega,
                          int kind) {
    // Discs and walls differ here in the boolean, the radius and the angle: a disc gets
    // kDiscRadius and angle 0.
    InitElement(elements(), slot, ParticlesAndWalls(store_.blocks()).size(), true, kDiscRadius, x,
                y, 0, vx, vy, omega);
    Element& disc = elements()[slot];
    // Set after InitElement, so the chosen kind replaces whatever InitElement assigned.
    disc.type = kind;
    return disc;
}

void Scene::PlaceWall(int box_wall) {
    const WallPose& pose = kBoxWalls[box_wall];
    // Each box wall always lands in slot wall_start() + its index, so placing it again
    // reinitialises that same slot.
    InitElement(elements(), store_.wall_start() + box_wall,
                ParticlesAndWalls(store_.blocks()).size(), false, kWallHalfThickness, pose.x,
                pose.y, pose.theta, 0, 0, 0);
}

void Scene::PlaceFloor() { PlaceWall(kFloorWall); }

void Scene::PlaceBox() {
    for (int w = 0; w < kBoxWallCount; ++w) PlaceWall(w);
}

int Scene::floor_slot() const { return store_.wall_start() + kFloorWall; }

double Scene::FloorLineY() { return kBoxWalls[kFloorWall].y; }

double Scene::TouchingFloorY() { return FloorLineY() + (kDiscRadius + kWallHalfThickness); }

void Scene::Step(double dt) {
    CalcStep(store_.pe_n(), store_.wa_n(), store_.glue_n(), store_.bomb_n(), elements(), dt,
             param_.data());
}

double Scene::KineticEnergy() const {
    double energy = 0;
    // Only particle slots are summed, so the walls add nothing, and empty slots are skipped.
    for (int i = 0; i < store_.pe_n(); ++i) {
        const Element& e = store_.elements()[i];
        if (!e.exists) continue;
        // 1/2 m v^2 + 1/2 I omega^2, mass * length^2 / s^2.
        energy += 0.5 * e.m * (e.vx * e.vx + e.vy * e.vy) + 0.5 * e.inertia * e.omega * e.omega;
    }
    return energy;
}

}  // namespace Kornbel::Validation
