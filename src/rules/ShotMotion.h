#pragma once

namespace vormex {

// Every shot, a player's or an enemy's, is a vertical line this long that moves this far a step.
inline constexpr double kShotLength = 150;
inline constexpr double kShotStep = 150;

} // namespace vormex
