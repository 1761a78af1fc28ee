/*
 * Creates the game window, hooks the rules onto its three timers and its key presses, and hands it
 * to the platform. Firing, marching and enemy shots then run as separate ticks that share their
 * state through the one GameWindow.
 */
#include "rules/GameClock.h"

#include "gui/Platform.h"
#include "gui/Text.h"
#include "playfield/GameWindow.h"
#include "rules/BonusShip.h"
#include "rules/CannonControls.h"
#include "rules/EnemyFire.h"
#include "rules/March.h"
#include "rules/PlayerShots.h"

#include <memory>

namespace vormex {

GameWindow& loadGameWindow(gui::Platform& platform, ProgramState& program, ResultWindows& results)
{
    auto window = std::make_unique<GameWindow>(platform, program, results);
    GameWindow& form1 = *window;
    form1.Timer1.onTick = [&form1] { timer1Tick(form1); };
    form1.Timer2.onTick = [&form1] { timer2Tick(form1); };
    form1.Timer3.onTick = [&form1] { timer3Tick(form1); };
    form1.onKeyPress = [&form1](std::int16_t code) { keyPress(form1, code); };
    form1.playerKeys = playerKeys(program.JOUEUR);
    // Only the pointer moves, so form1 and the references captured above still name the same
    // window. Loading comes last because it starts level 1, which needs its handlers in place.
    platform.load(std::move(window));
    return form1;
}

void timer1Tick(GameWindow& form1)
{
    TIR(form1, form1.player1);
    if (form1.program.JOUEUR == 2)
        TIR(form1, form1.player2);
    form1.lblS1.Caption = gui::text::decimal(form1.program.SCORE1);
    form1.lblS2.Caption = gui::text::decimal(form1.program.SCORE2);
}

void timer2Tick(GameWindow& form1)
{
    directionControl(form1);
    groundPreCheck(form1);
    BOUGE(form1);
    // Last, since it measures what BOUGE has just moved and may unload the window.
    LEPLUSA(form1);
}

void timer3Tick(GameWindow& form1)
{
    form1.platform().random().reseedFromClock();
    bonusShipLaunchTest(form1);
    TIR_ENNEMI(form1, form1.enemyShot1);
    TIR_ENNEMI(form1, form1.enemyShot2);
}

} // namespace vormex
