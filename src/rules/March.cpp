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
    // screen; false, and `extreme` untouched, when the column has none alive.
    bool lowestLiveLeft(const GameWindow& form1, int column, std::int16_t& extreme)
    {
        bool found = false;
        for (int row = 1; row <= kRows; ++row) {
            if (form1.OK(row, column)) {
                extreme = toInt16(form1.Im(row, column).Left);
                found = true;
            }
        }
        return found;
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
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            gui::Picture& invader = form1.Im(row, column);
            if (form1.GAUCHE)
                invader.Left -= kSideStep;
            if (form1.DROITE)
                invader.Left += kSideStep;
            if (form1.BAS)
                invader.Top += kDownStep;
        }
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
    for (int row = kRows; row >= 1; --row) {
        bool found = false;
        for (int column = 1; column <= kColumns; ++column) {
            if (form1.OK(row, column)) {
                form1.LPB = toInt16(form1.Im(row, column).Top);
                found = true;
            }
        }
        if (found)
            break;
    }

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
