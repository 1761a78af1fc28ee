#include "rules/March.h"

#include "gui/Platform.h"
#include "gui/Text.h"
#include "playfield/GameWindow.h"
#include "playfield/LevelSetup.h"
#include "rules/BonusShip.h"
#include "state/Integer.h"

namespace vormex {

namespace {
    constexpr std::int16_t kLeftEdge = 250;
    constexpr std::int16_t kRightEdge = 10600;
    constexpr std::int16_t kGroundMark = 6000;
    constexpr double kSideStep = 300;
    constexpr double kDownStep = 400;

    // The Left of the live invader with the highest row number in `column`, that is the lowest on
    // screen; false, and `extreme` untouched, when the column has none alive. Searched from the
    // bottom, so that only the one found is converted.
    bool lowestLiveLeft(const GameWindow& form1, int column, std::int16_t& extreme)
    {
        for (int row = kRows; row >= 1; --row) {
            if (form1.OK(row, column)) {
                extreme = toInt16(form1.Im(row, column).Left);
                return true;
            }
        }
        return false;
    }

    // The Top of the rightmost live invader in the lowest row that has one; `lowest` untouched
    // when none is alive. Searched from that end, so that only the one found is converted.
    void lowestLiveTop(const GameWindow& form1, std::int16_t& lowest)
    {
        for (int row = kRows; row >= 1; --row) {
            for (int column = kColumns; column >= 1; --column) {
                if (form1.OK(row, column)) {
                    lowest = toInt16(form1.Im(row, column).Top);
                    return;
                }
            }
        }
    }
}

void directionControl(GameWindow& form1)
{
    if (form1.LPG <= kLeftEdge && !form1.DBAS) {
        form1.GAUCHE = false;
        form1.BAS = true;
        form1.DBAS = true;
    } else if (form1.LPG <= kLeftEdge && form1.DBAS) {
        form1.DROITE = true;
        form1.DBAS = false;
        form1.BAS = false;
    } else if (form1.LPD >= kRightEdge && !form1.DBAS) {
        form1.DROITE = false;
        form1.BAS = true;
        form1.DBAS = true;
    } else if (form1.LPD >= kRightEdge && form1.DBAS) {
        form1.BAS = false;
        form1.GAUCHE = true;
        form1.DBAS = false;
    }
}

void groundPreCheck(GameWindow& form1)
{
    if (form1.LPB > kGroundMark)
        form1.platform().messageBox("perdu");
}

void BOUGE(GameWindow& form1)
{
    // A pass over the formation for each move: every invader ends where moving them one by one
    // puts it, the window is told of them in the same order, and no direction is read again
    // after each of the twenty writes.
    if (form1.GAUCHE) {
        for (gui::Picture* invader : form1.invaders())
            invader->Left -= kSideStep;
    }
    if (form1.DROITE) {
        for (gui::Picture* invader : form1.invaders())
            invader->Left += kSideStep;
    }
    if (form1.BAS) {
        for (gui::Picture* invader : form1.invaders())
            invader->Top += kDownStep;
    }
    bonusShipStep(form1);
}

void LEPLUSA(GameWindow& form1)
{
    ProgramState& program = form1.program;

    // The leftmost column with a live invader gives LPG, the rightmost LPD; with none at all the
    // formation is cleared.
    bool anyAlive = false;
    for (int column = 1; column <= kColumns && !anyAlive; ++column)
        anyAlive = lowestLiveLeft(form1, column, form1.LPG);
    if (!anyAlive)
        program.GAGNE = true;
    for (int column = kColumns; column >= 1; --column) {
        if (lowestLiveLeft(form1, column, form1.LPD))
            break;
    }
    lowestLiveTop(form1, form1.LPB);

    if (form1.LPB > kGroundMark)
        program.PERDU = true;

    if (program.PERDU) {
        form1.platform().messageBox("perdu");
        // A lost game is lost even when the last invader fell in the same interval: the cleared
        // formation no longer counts, so only the defeat window opens and no level starts.
        program.GAGNE = false;
        form1.unload();
        return;
    }

    if (program.GAGNE) {
        program.GAGNE = false;
        form1.NIVEAU += 1;
        form1.platform().messageBox("bravo, vous passez au niveau " + gui::text::decimal(form1.NIVEAU));
        INITIALISATION(form1);
    }
}

} // namespace vormex
