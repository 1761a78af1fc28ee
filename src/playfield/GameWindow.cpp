/*
 * Builds the playfield window: its pictures, shapes, lines, labels and ticks, some of them bundled
 * with the inherited variables into player and enemy-shot roles. The constructor parks the shots
 * and places the labels; cannons, walls and invaders get their places from INITIALISATION, which
 * onLoad runs once the game is reset. Unloading is reported to ResultWindows, which decides what
 * opens next.
 */
#include "playfield/GameWindow.h"

#include "playfield/Colours.h"
#include "playfield/LevelSetup.h"
#include "playfield/Pictures.h"
#include "playfield/Place.h"
#include "playfield/Positions.h"
#include "playfield/ResultWindows.h"

#include <string>

namespace vormex {

using namespace colours;

// Members are initialised in the order the header declares them, not in the order written here:
// the roles must stay declared after the lines and shapes they refer to.
GameWindow::GameWindow(gui::Platform& platform, ProgramState& program, ResultWindows& results)
    : gui::Window(platform, "form1", gui::WindowStyle::Playfield)
    , program(program)
    , results(results)
    , invaders_([this] {
        // Rows and columns count from 1, so row 2, column 3 makes Im23 with the picture invader2.
        // As invaders_ is declared before the other elements, the invaders come first in the
        // drawing order.
        std::array<gui::Picture*, kCells> sprites {};
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                const std::string name = "Im" + std::to_string(row) + std::to_string(column);
                sprites[cellIndex(row, column)] = &add<gui::Picture>(name, pictures::kInvaderRow[row]);
            }
        }
        return sprites;
    }())
    , Shape1(add<gui::FilledRectangle>("Shape1", kLightOrange, kLightCyan))
    , Shape2(add<gui::FilledRectangle>("Shape2", kLightCyan, kLightCyan))
    , Shape3(add<gui::FilledRectangle>("Shape3", kPink, kBlack))
    , Shape4(add<gui::FilledRectangle>("Shape4", kPink, kBlack))
    , Shape5(add<gui::FilledRectangle>("Shape5", kLightGreen, kLightGreen))
    , Line1(add<gui::LineSegment>("Line1", kWhite))
    , Line2(add<gui::LineSegment>("Line2", kWhite))
    , Line3(add<gui::LineSegment>("Line3", kWhite))
    , Line4(add<gui::LineSegment>("Line4", kWhite))
    , Line5(add<gui::LineSegment>("Line5", kWhite))
    , lbl1(add<gui::Label>("lbl1", kWhite, kBlack))
    , lbl2(add<gui::Label>("lbl2", kWhite, kBlack))
    , lblS1(add<gui::Label>("lblS1", kWhite, kBlack))
    , lblS2(add<gui::Label>("lblS2", kWhite, kBlack))
    , ImBonus(add<gui::Picture>("ImBonus", pictures::kBonusShip))
    , Timer1(add<gui::Tick>("Timer1", kShotInterval))
    , Timer2(add<gui::Tick>("Timer2", kMarchIntervalAtLevelStart))
    , Timer3(add<gui::Tick>("Timer3", kFireInterval))
    , player1 { T, TA, Line1, Shape2, program.SCORE1 }
    , player2 { T1, TA1, Line2, Shape5, program.SCORE2 }
    , enemyShot1 { Line3, TM, TAM }
    , enemyShot2 { Line4, TM1, TAM1 }
{
    Caption = "Vormex invaders";
    BackColor = kLightCyan;
    setClientArea(555, 2040, 7620, 7050);

    // The player shots wait below the visible area until their first shot; the spare line too.
    PLACELINE(Line1, 2400, 2400, 8040, 7800);
    PLACELINE(Line2, 2760, 2760, 8040, 7800);
    PLACELINE(Line3, kEnemyShotParked);
    PLACELINE(Line4, kEnemyShotParked);
    PLACELINE(Line5, 3960, 3960, 7800, 8160);

    lbl1.Caption = "Score Joueur 1";
    PLACE(lbl1, 255, 0, 0, 1100);
    lbl2.Caption = "Score Joueur 2";
    PLACE(lbl2, 255, 9240, 0, 1335);
    PLACE(lblS1, 255, 0, 240, 1095);
    PLACE(lblS2, 255, 9240, 240, 1335);
}

void GameWindow::onLoad()
{
    // The reset goes before INITIALISATION, which reads NIVEAU to pick the level and its drop.
    show();
    resetForNewGame(program, *this);
    INITIALISATION(*this);
}

// After a win loadVictoryWindow() has already run, since INITIALISATION calls it before unload().
void GameWindow::onUnload() { results.gameWindowUnloaded(); }

} // namespace vormex
