#pragma once

#include <cstdint>

namespace vormex {

class GameWindow;

// The game window's key handler: one typed character moves a cannon 150 twips or raises a fire
// request. Player 2's keys count only in a two-player game.
void keyPress(GameWindow& form1, std::int16_t code);

} // namespace vormex
