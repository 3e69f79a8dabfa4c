#pragma once
// Values the signal objects share: the grey of selected figures and the bound a read number
// must keep.

#include <cmath>
#include <cstdint>

namespace wendrel {

inline constexpr uint32_t kSignalGrey = 0xDCDCDC;

// A coordinate or position a file may give: finite and within a million units.
inline bool soundValue(double value) { return std::isfinite(value) && std::fabs(value) <= 1e6; }

}  // namespace wendrel
