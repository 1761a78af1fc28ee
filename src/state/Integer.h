#pragma once

#include <cmath>
#include <cstdint>

namespace vormex {

// Stores a position into a 16-bit integer variable: rounded to the nearest whole twip, halves to
// the even neighbour, as an integer assignment does on the desktop this game comes from.
inline std::int16_t toInt16(double value) { return std::int16_t(std::nearbyint(value)); }

} // namespace vormex
