// Element arrays for drawing tests: hand-placed discs and seeded random scenes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/kornbel.h"

namespace Kornbel::testing {

// The window's zoom: home is 5 pixels per unit, each step a factor of 1.5,
// applied one step at a time as the buttons do.
inline double ZoomScale(int steps) {
    double scale = 450 / 90.0;
    for (int k = 0; k < steps; ++k) scale *= 1.5;
    for (int k = 0; k > steps; --k) scale /= 1.5;
    return scale;
}

// A plain array laid out as particles, walls, glue and bombs.
struct DrawnScene {
    int pe_n = 0, wa_n = 0, glue_n = 0;
    std::vector<Element> elements;
};

// Splitmix64: the same numbers on every platform, unlike the standard
// library's distributions.
class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed) : state_(seed) {}
    double Uniform(double low, double high) {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return low + (high - low) * static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    int Index(int count) { return static_cast<int>(Uniform(0, count)) % count; }

private:
    std::uint64_t state_;
};

// `discs` particles of types -1 to 7 at any place within 60 units of the
// origin, most of radius 3 and some of any radius from 0.01 to 12, the four
// walls of the box and bonds between random discs.
inline DrawnScene RandomScene(std::uint64_t seed, int discs) {
    SampleRandom random(seed);
    DrawnScene scene;
    scene.pe_n = discs;
    scene.wa_n = 4;
    scene.glue_n = discs / 4;
    scene.elements.resize(static_cast<std::size_t>(scene.pe_n + scene.wa_n + scene.glue_n));
    for (int i = 0; i < discs; ++i) {
        Element& e = scene.elements[static_cast<std::size_t>(i)];
        e.exists = random.Uniform(0, 1) < 0.9;
        e.type = random.Index(9) - 1;
        e.r = random.Uniform(0, 1) < 0.7 ? 3 : random.Uniform(0.01, 12);
        e.x = random.Uniform(-60, 60);
        e.y = random.Uniform(-60, 60);
        e.theta = random.Uniform(-10, 10);
    }
    const double walls[4][3] = {{-20, 0, 1.5707963}, {20, 0, 1.5707963}, {0, -45, 0}, {0, 45, 0}};
    for (int w = 0; w < 4; ++w) {
        Element& e = scene.elements[static_cast<std::size_t>(discs + w)];
        e.exists = true;
        e.r = w == 3 ? 0.5 : 0.01;
        e.x = walls[w][0];
        e.y = walls[w][1];
        e.theta = walls[w][2];
    }
    for (int g = 0; g < scene.glue_n; ++g) {
        Element& e = scene.elements[static_cast<std::size_t>(discs + 4 + g)];
        e.exists = true;
        e.glue_a = random.Index(discs);
        e.glue_b = random.Index(discs);
        e.glue_angle_a = random.Uniform(-4, 4);
        e.glue_angle_b = random.Uniform(-4, 4);
    }
    return scene;
}

// Radius-3 discs of every type on a grid whose positions step by odd
// fractions of a unit, so that at any zoom the centres fall on many
// different sub-pixel offsets, some across the image's edges.
inline DrawnScene SubPixelGrid() {
    DrawnScene scene;
    scene.pe_n = 26 * 26;
    scene.elements.resize(static_cast<std::size_t>(scene.pe_n));
    for (int i = 0; i < scene.pe_n; ++i) {
        Element& e = scene.elements[static_cast<std::size_t>(i)];
        e.exists = true;
        e.type = i % 6;
        e.r = 3;
        e.x = -52 + 4.0137 * (i % 26) + 0.0091 * i;
        e.y = -52 + 4.0291 * (i / 26) - 0.0073 * i;
        e.theta = 0.37 * i;
    }
    return scene;
}

}  // namespace Kornbel::testing
