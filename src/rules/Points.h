#pragma once

#include <cstdint>
#include <limits>

namespace vormex {

// Points for a destroyed invader, by row (row 1 is the top row), and for the bonus ship.
inline constexpr std::int16_t kRowPoints[] = { 0, 30, 25, 20, 10 };
inline constexpr std::int16_t kBonusShipPoints = 50;

// A score stops at the largest 16-bit value instead of wrapping round to a negative one.
inline void addPoints(std::int16_t& score, std::int16_t points)
{
    const int sum = int(score) + int(points);
    score = std::int16_t(sum > std::numeric_limits<std::int16_t>::max() ? std::numeric_limits<std::int16_t>::max() : sum);
}

} // namespace vormex
