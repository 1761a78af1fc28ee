#pragma once

#include "state/AliveGrid.h"

#include <cstdint>

namespace vormex {

struct ProgramState;

// The game window's nineteen variables. All zero and every cell of OK false when the window is
// created, before its load sequence runs.
struct GameWindowVariables {
    AliveGrid OK;
    std::int16_t NIVEAU = 0; // current level
    bool T = false; // player 1 has asked to fire
    bool T1 = false; // player 2 has asked to fire
    bool TA = false; // player 1's shot is in flight
    bool TA1 = false; // player 2's shot is in flight
    bool GAUCHE = false; // the formation marches left
    bool DROITE = false; // ... right
    bool BAS = false; // ... steps down on its next move
    bool DBAS = false; // the step down at the edge reached has been ordered
    std::int16_t LPG = 0; // left extreme
    std::int16_t LPD = 0; // right extreme
    std::int16_t LPB = 0; // lower extreme
    bool BONUS = false; // this level's bonus ship has flown
    bool DBONUS = false; // the bonus ship is in flight
    bool TM = false; // enemy shot 1 is ready to be fired
    bool TAM = false; // enemy shot 1 is in flight
    bool TM1 = false; // enemy shot 2 is ready
    bool TAM1 = false; // enemy shot 2 is in flight
};

// The part of the game window's load sequence that resets the state: scores, lives, level and the
// two enemy shots waiting to be fired. The window, the victory and defeat flags and the number of
// players are left as they are.
void resetForNewGame(ProgramState& program, GameWindowVariables& window);

} // namespace vormex
