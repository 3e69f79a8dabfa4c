#pragma once
// Values the signal objects share: the grey of selected figures, the grips of lines, and the
// bound a read number must keep.

#include <cmath>
#include <cstdint>

namespace wendrel {

inline constexpr uint32_t kSignalGrey = 0xDCDCDC;
// How near a press must come to a line's point, and to the line itself, to take it.
inline constexpr double kPointGrip = 5;
inline constexpr double kLineGrip = 5;
// Sideways offset of a route between two step points, so it does not run through them.
inline constexpr double kRouteOffset = 20;

// A coordinate or position a file may give: finite and within a million units.
inline bool soundValue(double value) { return std::isfinite(value) && std::fabs(value) <= 1e6; }

}  // namespace wendrel
