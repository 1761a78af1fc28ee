#pragma once

#include <cstdint>

namespace vormex {

// The lives that both players share at the start of a game.
inline constexpr std::int16_t kStartingLives = 3;

// The six values that every window of the run shares. All zero when the program starts.
struct ProgramState {
    std::int16_t VIE = 0; // lives left, one count for both players
    std::int16_t JOUEUR = 0; // number of players; anything but 2 plays as one
    std::int16_t SCORE1 = 0;
    std::int16_t SCORE2 = 0;
    bool PERDU = false; // the game is lost; never cleared once set
    bool GAGNE = false; // the current level's formation has been cleared
};

} // namespace vormex
