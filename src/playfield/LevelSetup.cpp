/*
 * Lays out a level from NIVEAU alone, whatever state the previous one left: shots and bonus ship
 * parked, intervals and march flags reset, every invader alive and visible again. The formation is
 * first placed as for level 1, then lowered by the level's drop, and its edges are recorded last.
 */
#include "playfield/LevelSetup.h"

#include "gui/Text.h"
#include "playfield/Colours.h"
#include "playfield/GameWindow.h"
#include "playfield/Place.h"
#include "playfield/Positions.h"
#include "playfield/ResultWindows.h"
#include "state/Integer.h"

namespace vormex {

namespace {
    // Each row is centred on the same column axes, x = 3300 + 1200 × (column − 1).
    struct RowLayout {
        double left;
        double width;
    };
    // Entry 0 is a filler, as rows count from 1. Row 1 is centred at 3020 + 560 / 2 = 3300; rows 3
    // and 4 come within half a twip of that.
    constexpr RowLayout kRowLayout[] = { {}, { 3020, 560 }, { 3020, 560 }, { 3007, 585 }, { 3098, 405 } };
    constexpr double kColumnStep = 1200;
    constexpr double kRowStep = 500;
    constexpr double kFirstRowTop = 1000;
    constexpr double kInvaderHeight = 400;
    constexpr double kLevelDrop = 500;
}

void INITIALISATION(GameWindow& form1)
{
    // The return matters: the window has been unloaded, so nothing below may place its elements.
    if (form1.NIVEAU == kLastLevel + 1) {
        form1.results.loadVictoryWindow();
        form1.unload();
        return;
    }

    if (form1.program.JOUEUR == 2)
        PLACE(form1.Shape5, kGreenCannonHome);
    else
        PLACE(form1.Shape5, kGreenCannonAbsent);

    PLACELINE(form1.Line3, kEnemyShotParked);
    PLACELINE(form1.Line4, kEnemyShotParked);

    // A launch needs both flags down, and BONUS stays up once a ship has moved; clearing them
    // allows one ship per level.
    form1.BONUS = false;
    form1.DBONUS = false;
    PLACE(form1.ImBonus, kBonusShipParked);

    form1.Timer2.Interval = kMarchIntervalAtLevelStart;
    form1.Timer3.Interval = kFireInterval;

    PLACE(form1, 8000, 200, 500, 11520);
    form1.BackColor = colours::kBlack;

    PLACE(form1.Shape1, 1500, 0, 6600, 11520);
    PLACE(form1.Shape3, 150, 1350, 6600, 100);
    PLACE(form1.Shape4, 150, 10200, 6600, 100);
    PLACE(form1.Shape2, kBlueCannonHome);

    form1.GAUCHE = true;
    form1.BAS = false;
    form1.DROITE = false;
    form1.DBAS = false;

    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            gui::Picture& invader = form1.Im(row, column);
            PLACE(invader, kInvaderHeight, kRowLayout[row].left + kColumnStep * (column - 1),
                kFirstRowTop + kRowStep * (row - 1), kRowLayout[row].width);
            invader.Visible = true;
            form1.OK(row, column) = true;
        }
    }

    form1.Caption = "Vormex invaders niveau " + gui::text::decimal(form1.NIVEAU);

    // Level 1 adds nothing; level 6 adds 2500, which puts the bottom row's top at 2500 + 2500 =
    // 5000.
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column)
            form1.Im(row, column).Top += kLevelDrop * (form1.NIVEAU - 1);
    }

    // Read after the drop, so LPB includes it: 3000 at level 2.
    form1.LPG = toInt16(form1.Im(1, 1).Left);
    form1.LPB = toInt16(form1.Im(4, 5).Top);
    form1.LPD = toInt16(form1.Im(1, 5).Left);
}

} // namespace vormex
