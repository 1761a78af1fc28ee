#pragma once

#include <cstdint>

namespace vormex {

class GameWindow;

// The game has six levels; reaching the level after the last one wins it.
inline constexpr std::int16_t kLastLevel = 6;

// Puts the game window and its elements where level NIVEAU starts: called by the load handler
// and by the level advance. Past the last level it opens the victory window and unloads the game
// window instead.
void INITIALISATION(GameWindow& form1);

} // namespace vormex
