/*
 * Sets what a new game starts from; the march directions, the extremes and the players' shot flags
 * keep their values.
 */
#include "state/GameWindowVariables.h"

#include "state/ProgramState.h"

namespace vormex {

void resetForNewGame(ProgramState& program, GameWindowVariables& window)
{
    program.SCORE1 = 0;
    program.SCORE2 = 0;
    program.VIE = kStartingLives;
    window.NIVEAU = 1;
    window.TM = true;
    window.TAM = false;
    window.TM1 = true;
    window.TAM1 = false;
}

} // namespace vormex
