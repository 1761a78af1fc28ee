#pragma once

#include "gui/Window.h"

#include <cstdint>
#include <vector>

namespace vormex {

class GameWindow;

// The game window's key handler: one typed character moves a cannon 150 twips or raises a fire
// request. Player 2's keys count only in a two-player game.
void keyPress(GameWindow& form1, std::int16_t code);

// Each player's keys, as the start window names them (the fire keys in either case).
inline constexpr gui::Window::PlayerKeys kPlayer1Keys { '4', '6', 'm' };
inline constexpr gui::Window::PlayerKeys kPlayer2Keys { 'a', 'z', 'n' };

// The keys of the players in a game of `players` (anything but 2 plays as one).
std::vector<gui::Window::PlayerKeys> playerKeys(std::int16_t players);

} // namespace vormex
