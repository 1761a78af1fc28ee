#pragma once

namespace vormex {

// Every hit test of the game is strict: a shot exactly on an edge misses.
inline bool strictlyBetween(double value, double low, double high) { return value > low && value < high; }

} // namespace vormex
