#include "playfield/GameWindow.h"

#include "playfield/LevelSetup.h"
#include "playfield/Pictures.h"
#include "playfield/ResultWindows.h"

#include <string>

namespace vormex {

namespace {
    constexpr gui::Colour kBlack = gui::Colour::fromRgb(0x000000);
    constexpr gui::Colour kWhite = gui::Colour::fromRgb(0xFFFFFF);
    constexpr gui::Colour kLightCyan = gui::Colour::fromRgb(0x80FFFF);
    constexpr gui::Colour kLightOrange = gui::Colour::fromRgb(0xFFC080);
    constexpr gui::Colour kLightGreen = gui::Colour::fromRgb(0x80FF80);
    constexpr gui::Colour kPink = gui::Colour::fromRgb(0xFF80FF);

    void setLine(gui::LineSegment& line, double x1, double y1, double x2, double y2)
    {
        line.X1 = x1;
        line.Y1 = y1;
        line.X2 = x2;
        line.Y2 = y2;
    }

    void setBox(gui::BoxElement& box, double left, double top, double width, double height)
    {
        box.Left = left;
        box.Top = top;
        box.Width = width;
        box.Height = height;
    }
}

GameWindow::GameWindow(gui::Platform& platform, ProgramState& program, ResultWindows& results)
    : gui::Window(platform, "form1", gui::WindowStyle::Playfield)
    , program(program)
    , results(results)
    , invaders_([this] {
        std::array<gui::Picture*, kRows * kColumns> sprites {};
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                const std::string name = "Im" + std::to_string(row) + std::to_string(column);
                sprites[(row - 1) * kColumns + (column - 1)]
                    = &add<gui::Picture>(name, pictures::kInvaderRow[row]);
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
    , Timer1(add<gui::Tick>("Timer1", 20))
    , Timer2(add<gui::Tick>("Timer2", 420))
    , Timer3(add<gui::Tick>("Timer3", 50))
    , player1 { T, TA, Line1, Shape2, program.SCORE1 }
    , player2 { T1, TA1, Line2, Shape5, program.SCORE2 }
    , enemyShot1 { Line3, TM, TAM }
    , enemyShot2 { Line4, TM1, TAM1 }
{
    Caption = "Vormex invaders";
    BackColor = kLightCyan;
    setClientArea(555, 2040, 7620, 7050);

    // The player shots wait below the visible area until their first shot; the spare line too.
    setLine(Line1, 2400, 8040, 2400, 7800);
    setLine(Line2, 2760, 8040, 2760, 7800);
    setLine(Line3, 8500, 8500, 8500, 8500);
    setLine(Line4, 8500, 8500, 8500, 8500);
    setLine(Line5, 3960, 7800, 3960, 8160);

    lbl1.Caption = "Score Joueur 1";
    setBox(lbl1, 0, 0, 1100, 255);
    lbl2.Caption = "Score Joueur 2";
    setBox(lbl2, 9240, 0, 1335, 255);
    setBox(lblS1, 0, 240, 1095, 255);
    setBox(lblS2, 9240, 240, 1335, 255);
}

void GameWindow::onLoad()
{
    show();
    resetForNewGame(program, *this);
    INITIALISATION(*this);
}

void GameWindow::onUnload() { results.gameWindowUnloaded(); }

} // namespace vormex
