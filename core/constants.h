// Numeric constants shared by the core's routines. The circle constant is the
// ten-digit value the whole model was tuned with, not M_PI.
#pragma once

namespace Kornbel {

inline constexpr double kPi = 3.1415926535;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kHalfPi = 0.5 * kPi;

}  // namespace Kornbel
