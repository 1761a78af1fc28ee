#pragma once

#include "gui/Window.h"
#include "state/GameWindowVariables.h"
#include "state/ProgramState.h"
#include "state/Roles.h"

#include <array>

namespace vormex {

class ResultWindows;

// The ticks' intervals in ms at the start of every level. Each invader destroyed speeds the march
// up; the other two never change.
inline constexpr int kShotInterval = 20;
inline constexpr int kMarchIntervalAtLevelStart = 420;
inline constexpr int kFireInterval = 50;

// The game window form1: its 38 elements, in drawing order, and its nineteen variables. Its load
// handler starts a game at level 1; the rules attach themselves to its ticks and key presses.
class GameWindow : public gui::Window, public GameWindowVariables {
public:
    GameWindow(gui::Platform& platform, ProgramState& program, ResultWindows& results);

    ProgramState& program;
    ResultWindows& results;

    // Im followed by the row and the column digit: Im(2, 3) is Im23.
    gui::Picture& Im(int row, int column) const { return *invaders_[cellIndex(row, column)]; }
    // All of them, row by row from the top, each row from the left: Im11, Im12 ... Im45.
    const std::array<gui::Picture*, kCells>& invaders() const { return invaders_; }

private:
    std::array<gui::Picture*, kCells> invaders_;

public:
    gui::FilledRectangle& Shape1; // ground
    gui::FilledRectangle& Shape2; // player 1's cannon, the blue one
    gui::FilledRectangle& Shape3; // left wall
    gui::FilledRectangle& Shape4; // right wall
    gui::FilledRectangle& Shape5; // player 2's cannon, the green one
    gui::LineSegment& Line1; // player 1's shot
    gui::LineSegment& Line2; // player 2's shot
    gui::LineSegment& Line3; // enemy shot 1
    gui::LineSegment& Line4; // enemy shot 2
    gui::LineSegment& Line5; // a spare line that nothing moves, always out of view
    gui::Label& lbl1;
    gui::Label& lbl2;
    gui::Label& lblS1;
    gui::Label& lblS2;
    gui::Picture& ImBonus;
    gui::Tick& Timer1; // player shots and score labels
    gui::Tick& Timer2; // march clock
    gui::Tick& Timer3; // fire clock

    PlayerRole player1;
    PlayerRole player2;
    EnemyShotRole enemyShot1;
    EnemyShotRole enemyShot2;

protected:
    void onLoad() override;
    void onUnload() override;
};

} // namespace vormex
