// The model's constants, each in one place. Units: length in box units (the
// box is 40 x 90), time in seconds, mass in density times length^3, force in
// mass times length / s^2. The routines use these names in the evaluation
// order they always had, so replacing a literal by its name changes no bit.
#pragma once

namespace Kornbel {

// The circle constant is the ten-digit value the whole model was tuned with,
// not M_PI.
inline constexpr double kPi = 3.1415926535;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kHalfPi = 0.5 * kPi;

// Gravity along -y, length / s^2.
inline constexpr double kGravity = 9.80665;

// Mass per length^3: a disc of radius r weighs 4/3 pi r^3 kDensity (a
// sphere), while its moment of inertia is that of a flat disc of mass
// kDensity pi r^2.
inline constexpr double kDensity = 20;

// One set of the spring-dashpot-friction contact law.
struct ContactParameters {
    double kn;  // normal spring stiffness, force / length
    double ks;  // tangential spring stiffness, force / length
    double cn;  // normal damping, force s / length
    double cs;  // tangential damping, force s / length
    double mu;  // Coulomb friction coefficient, dimensionless
};

// Contact of two particles, and of a particle with a wall.
inline constexpr ContactParameters kParticleContact{100000, 5000, 5000, 1000, 10};
inline constexpr ContactParameters kWallContact{500000, 1000, 1000, 500, 1};

// A pair counts as clearly apart when its squared distance exceeds the
// squared reach times this factor: sqrt cannot then come out below the reach.
// The grid that lists the pairs to visit uses a wider margin.
inline constexpr double kTouchSlack = 1 + 1e-9;

// Glue bond: a zero-rest-length spring between two anchors, force / length.
inline constexpr double kGlueStiffness = 200000;
// Each anchor sits this fraction of its disc's radius from the centre,
// dimensionless.
inline constexpr double kAnchorFactor = 0.7;
// A cluster of this many bonded discs bursts instead of forming.
inline constexpr int kBurstClusterSize = 4;

// Blast of a vanished disc: a fixed push away from its centre on every disc
// it overlaps, force; its radius is this multiple of the disc's radius; it
// lasts kBombLife + 1 steps (counted down to -1).
inline constexpr double kBombPush = 100000;
inline constexpr double kBlastRadiusFactor = 2;
inline constexpr int kBombLife = 100;

// Every disc of the starting scene and every dropped disc has this radius,
// length.
inline constexpr double kDiscRadius = 3;

// Starting scene: kStartDiscs discs, disc k at x = kStartLeftX + kStartSpacing k,
// y = 0 for even k and kStartLowerRowY for odd k, length.
inline constexpr int kStartDiscs = 10;
inline constexpr double kStartLeftX = -15;
inline constexpr double kStartSpacing = 3;
inline constexpr double kStartLowerRowY = -10;
// A disc made by InitElement in slot k gets kind k mod kStartKinds; drops set
// their own kind.
inline constexpr int kStartKinds = 4;

// A dropped disc starts at (kSpawnX, kSpawnY), length, at rest but for a spin
// of kSpawnOmega, rad / s.
inline constexpr double kSpawnX = 0;
inline constexpr double kSpawnY = 40;
inline constexpr double kSpawnOmega = 0.1;
// Cluster ids of dropped discs start here; the starting scene uses 0 to 9.
inline constexpr int kFirstSpawnId = 10;

// The box: -kBoxHalfWidth <= x <= kBoxHalfWidth, -kBoxHalfHeight <= y <=
// kBoxHalfHeight, length. Its walls are infinite lines of half-thickness
// kWallHalfThickness, length.
inline constexpr double kBoxHalfWidth = 20;
inline constexpr double kBoxHalfHeight = 45;
inline constexpr double kWallHalfThickness = 0.01;

// A wall line through (x, y) at angle theta, rad.
struct WallPose {
    double x, y, theta;
};
inline constexpr int kBoxWallCount = 4;
inline constexpr WallPose kBoxWalls[kBoxWallCount] = {
    {-kBoxHalfWidth, 0, 0.5 * kPi},  // left
    {kBoxHalfWidth, 0, 0.5 * kPi},   // right
    {0, kBoxHalfHeight, 0},          // top
    {0, -kBoxHalfHeight, 0},         // bottom
};

// Block sizes of the element array: particles, walls, glue bonds, bombs.
struct BlockSizes {
    int pe_n, wa_n, glue_n, bomb_n;
};
// The window's blocks.
inline constexpr BlockSizes kWindowBlocks{200, 4, 100, 100};
// Largest contact history an ElementStore holds, entries (doubles): 2 (pe_n +
// wa_n)^2 of them, 1 GiB at this limit, some 8190 particle and wall slots.
inline constexpr long long kMaxHistoryEntries = 1LL << 27;

}  // namespace Kornbel
