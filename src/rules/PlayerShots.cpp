/*
 * Carries a player's shot from request to launch, flight and hit. TIR drives one step and calls
 * TOUCHE, which passes a struck invader to BOUM and adds the points. Both players go through the
 * same code, with PlayerRole's references leading back to their own flags, line and score.
 */
#include "rules/PlayerShots.h"

#include "playfield/GameWindow.h"
#include "playfield/Place.h"
#include "playfield/Positions.h"
#include "rules/Points.h"
#include "rules/ShotMotion.h"

namespace vormex {

namespace {
    constexpr int kMarchSpeedUp = 20;
}

void TIR(GameWindow& form1, PlayerRole& player)
{
    gui::LineSegment& line = player.line;
    // A request found while a shot is in flight is left set here, so it can still fire once that
    // shot ends.
    if (player.fireRequest && !player.shotActive) {
        player.fireRequest = false;
        player.shotActive = true;
        const gui::FilledRectangle& cannon = player.cannon;
        // A cannon at Left 1000 with Width 600 gives (2000 + 600) / 2 = 1300.
        const double centre = (2 * cannon.Left + cannon.Width) / 2;
        line.X1 = centre;
        line.X2 = centre;
        line.Y1 = cannon.Top;
        line.Y2 = cannon.Top - kShotLength;
    }
    // Not an else: a shot launched above also takes its first step in this tick.
    if (player.shotActive) {
        line.Y1 -= kShotStep;
        line.Y2 -= kShotStep;
        TOUCHE(form1, player);
        // Y1 is the lower end, so the shot stays active until the whole line has passed the top.
        if (line.Y1 < 0)
            player.shotActive = false;
    }
}

void TOUCHE(GameWindow& form1, PlayerRole& player)
{
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            gui::Picture& invader = form1.Im(row, column);
            if (form1.OK(row, column) && shotInHitBox(player.line, invader)) {
                // The grid cell goes by reference, so BOUM itself marks the invader dead.
                BOUM(form1.OK(row, column), invader, player.shotActive, player.line, form1.Timer2);
                addPoints(player.score, kRowPoints[row]);
            }
        }
    }
    // The ship's flags are not looked at: a parked ship is out of every shot's reach.
    if (shotInHitBox(player.line, form1.ImBonus)) {
        PLACE(form1.ImBonus, kBonusShipShotDown);
        addPoints(player.score, kBonusShipPoints);
        player.shotActive = false;
        PLACELINE(player.line, kSpentShotParked);
    }
}

void BOUM(bool& alive, gui::Picture& sprite, bool& shotActive, gui::LineSegment& line, gui::Tick& marchClock)
{
    sprite.Visible = false;
    alive = false;
    shotActive = false;
    PLACELINE(line, kSpentShotParked);
    // Each kill shortens the march interval by 20, so five kills take off 100.
    marchClock.Interval -= kMarchSpeedUp;
}

} // namespace vormex
