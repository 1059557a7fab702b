// The four blocks of the element array and the rules every caller shares:
// where each block lies, its first free slot, how many of its slots are in
// use, the line of a wall, placing a blast and removing a disc. The array
// holds, in this order, pe_n particles, wa_n walls, glue_n glue bonds and
// bomb_n bombs; what a slot is follows from the block its index lies in.
#pragma once

#include <array>
#include <vector>

#include "constants.h"
#include "exact_maths.h"
#include "kornbel.h"

namespace Kornbel {

// The slots [begin, end) of one block.
struct BlockRange {
    int begin, end;

    constexpr int size() const { return end - begin; }
    constexpr bool Contains(int k) const { return begin <= k && k < end; }
};

// Particles [0, pe_n).
constexpr BlockRange ParticleBlock(const BlockSizes& s) { return {0, s.pe_n}; }
// Walls [pe_n, pe_n + wa_n).
constexpr BlockRange WallBlock(const BlockSizes& s) { return {s.pe_n, s.pe_n + s.wa_n}; }
// Glue bonds [pe_n + wa_n, pe_n + wa_n + glue_n).
constexpr BlockRange GlueBlock(const BlockSizes& s) {
    return {s.pe_n + s.wa_n, s.pe_n + s.wa_n + s.glue_n};
}
// Bombs [pe_n + wa_n + glue_n, pe_n + wa_n + glue_n + bomb_n).
constexpr BlockRange BombBlock(const BlockSizes& s) {
    return {s.pe_n + s.wa_n + s.glue_n, s.pe_n + s.wa_n + s.glue_n + s.bomb_n};
}
// The particle and wall slots [0, pe_n + wa_n): those with contact history,
// each row of which has one entry per such slot.
constexpr BlockRange ParticlesAndWalls(const BlockSizes& s) { return {0, s.pe_n + s.wa_n}; }
// Every slot of the array.
constexpr BlockRange AllSlots(const BlockSizes& s) { return {0, BombBlock(s).end}; }

// The free slot of lowest index in `block`, searched from its start; block.end
// when every slot is in use.
inline int FirstFree(const Element* elements, BlockRange block) {
    int k = block.begin;
    while (k < block.end && elements[k].exists) ++k;
    return k;
}

// The number of slots of `block` in use.
inline int CountInUse(const Element* elements, BlockRange block) {
    int count = 0;
    for (int k = block.begin; k < block.end; ++k) count += elements[k].exists ? 1 : 0;
    return count;
}

// A wall as the line a x + b y + c = 0 through its centre (x, y) in direction
// theta: (a, b) = (sin theta, -cos theta) is the line's unit normal.
struct WallLine {
    double a, b, c;

    // Signed distance of (x, y) from the line, length.
    double DistanceOf(double x, double y) const { return a * x + b * y + c; }
};

inline WallLine LineOf(const WallPose& wall) {
    const SineCosine turn = SinCos(wall.theta);
    const double a = turn.sin;
    const double b = -turn.cos;
    return {a, b, -(a * wall.x + b * wall.y)};
}
inline WallLine LineOf(const Element& wall) { return LineOf(WallPose{wall.x, wall.y, wall.theta}); }

// The side of a wall line that (x, y) lies on, as the contact pass tells it:
// true where the distance is negative (the normal toward the line is then
// (a, b)), false on the line and beyond.
inline bool OnNegativeSide(const WallLine& line, double x, double y) {
    return line.DistanceOf(x, y) < 0;
}

// Whether (x, y) lies on the box's side of each of its four wall lines, the
// side of the box's centre, as the contact pass tells sides. The side walls'
// lines lean by 5e-11 rad (kPi has ten digits), so near the corners this
// differs from the rectangle by a few 1e-9.
inline bool InsideBoxLines(double x, double y) {
    static const std::array<WallLine, kBoxWallCount> lines = [] {
        std::array<WallLine, kBoxWallCount> made{};
        for (int w = 0; w < kBoxWallCount; ++w)
            made[static_cast<std::size_t>(w)] = LineOf(kBoxWalls[w]);
        return made;
    }();
    for (const WallLine& line : lines) {
        if (OnNegativeSide(line, x, y) != OnNegativeSide(line, 0, 0)) return false;
    }
    return true;
}

// The blast a disc of radius disc_r leaves at (x, y): radius kBlastRadiusFactor
// disc_r, lasting kBombLife + 1 steps, in the lowest free slot of `bombs`.
// False, and nothing placed, when every bomb slot is in use.
inline bool PlaceBlast(Element* elements, BlockRange bombs, double x, double y, double disc_r) {
    const int b = FirstFree(elements, bombs);
    if (b == bombs.end) return false;
    Element& bomb = elements[b];
    bomb.exists = true;
    bomb.x = x;
    bomb.y = y;
    bomb.r = kBlastRadiusFactor * disc_r;
    bomb.life = kBombLife;
    return true;
}

// Takes disc i (in [0, pe_n)) out of the scene without a blast: clears its
// `exists`, frees the glue elements of its bonds, takes it off its partners'
// neighbour lists and relabels what is left of its cluster, each part that
// came apart as a cluster of its own. Use this, never a bare `exists =
// false`, on a disc that may be bonded: a bond left behind would tie its
// partner to whatever disc next takes the slot.
void RemoveDisc(Element* elements, const BlockSizes& blocks, int i);

// Disc n and every particle linked to it through neighbour lists, each once,
// n first: its cluster.
std::vector<int> LinkedDiscs(const Element* elements, int n);

}  // namespace Kornbel
