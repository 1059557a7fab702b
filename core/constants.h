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

    bool operator==(const ContactParameters&) const = default;
};

// Contact of two particles, and of a particle with a wall.
inline constexpr ContactParameters kParticleContact{100000, 5000, 5000, 1000, 10};
inline constexpr ContactParameters kWallContact{500000, 1000, 1000, 500, 1};

// The window's frame: each timer tick runs kStepsPerFrame time steps of
// kTimeStep, s, and every kDropInterval-th tick first drops a disc of the next
// of kDropKinds kinds (0 to kDropKinds - 1, in turn).
inline constexpr double kTimeStep = 0.005;
inline constexpr int kStepsPerFrame = 10;
inline constexpr int kDropInterval = 80;
inline constexpr int kDropKinds = 6;

// Numeric limits of the pair search. None changes a result: they only decide
// which pairs are certainly apart and need no visit, always with room to spare.
//
// A pair counts as clearly apart when its squared distance exceeds the
// squared reach times this factor: sqrt cannot then come out below the reach.
// Dimensionless.
inline constexpr double kTouchSlack = 1 + 1e-9;
// Relative widening of every distance bound of the pair lists (grid cells,
// near pairs, walls and blasts within reach): far more than the rounding of
// any distance computed from the same numbers. Dimensionless.
inline constexpr double kNearMargin = 1e-6;
// Centres, radii and wall lines up to this size, length, measure a distance
// to a wall line exactly to far better than half the Verlet skin; larger ones
// count as near every wall.
inline constexpr double kTameMagnitude = 1e12;
// Positions and radii beyond this size, length, are not sorted into grid
// cells: their squares would lose the margins that keep the search exact.
inline constexpr double kWildMagnitude = 1e100;
// Grid cells narrower than this, length, (all discs of radius 0 in one point)
// are not made: every pair is then near.
inline constexpr double kMinCellWidth = 1e-100;
// A blast window wider than this, length, (or not finite) is no window:
// every blast is tested.
inline constexpr double kUnboundedReach = 1e300;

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
