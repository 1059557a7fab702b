// The bounds of a state that play can reach, which a snapshot must keep to
// be opened. Each comes from the contact law, the walls and the schedule, with
// room to spare above anything a run reaches; a state beyond them could only
// have been written by hand, and would run into what no play can: discs
// that leave the box, counters that overflow, a save that is refused.
#pragma once

#include <climits>
#include <cstdint>

#include "core/constants.h"

namespace Kornbel {

// Fastest a disc goes, length / s. The walls send a disc back at no more than
// r sqrt(kn / m) = 44.6 (core/wall_hold.h); a fall through the whole box adds
// at most 41 to that; the blasts of one burst (up to six at once, each
// pushing kBombPush on a disc of mass 2262 for kBombLife + 1 steps) add 134.
// Play stays below 250; this is four times that.
inline constexpr double kLargestSpeed = 1000;
// Fastest a disc turns: its rim no faster than kLargestSpeed, so kLargestSpeed
// / r rad / s. The increments of the last step, length and rad: a step at
// those speeds.
inline constexpr double kLargestShift = kLargestSpeed * kTimeStep;

// Largest contact history, force. A normal spring holds kn times the depth a
// contact is pressed to (a wall's, 5e5 per length, to the hold's r + w: 1.5e6)
// plus one step's approach; a sliding contact's tangential spring grows by
// ks times the slip while it slides: 250 a step for a disc sliding at 10
// length / s, so 1e9 takes hours of sliding on end.
inline constexpr double kLargestHistory = 1e9;

// Longest bond between its anchors, length. The bond's spring (2e5 per
// length) holds its discs within a few tenths of touching against any push
// of play (measured: 3.5 at most in storms of throws and blasts); this is the
// box's diagonal plus two anchor arms (98.5 + 4.2).
inline constexpr double kLongestBond = 103;

// Closest two disc centres may lie, length, and how many others a disc may
// have that close. Discs touch at 2 r = 6, and contacts of play press them
// down to about 1 (measured in storms of throws and blasts on pressed discs:
// 0.96). A drop is placed whatever lies at the spawn point, so it may land on
// one disc; no play puts a third one there.
inline constexpr double kClosestCentres = 0.1 * kDiscRadius;
inline constexpr int kMostCloseDiscs = 1;

// Room left below the counters' limits, so that a state that opens can run
// on and be saved again for longer than anyone plays: 2^40 frames at the
// fastest pace (1 ms) take 35 years, and 2^27 drops (one every kDropInterval
// frames) 124 days.
inline constexpr std::int64_t kLargestCount = std::int64_t{1} << 53;  // exact in any JSON reader
inline constexpr std::int64_t kCountMargin = std::int64_t{1} << 40;
inline constexpr int kLargestSpawnId = INT_MAX - (1 << 27);

}  // namespace Kornbel
