#pragma once

namespace gui {
class Platform;
}

namespace vormex {

class GameWindow;
class ResultWindows;
struct ProgramState;

// Loads a game window with the rules bound to its three ticks and its key presses: how every game
// starts, for the window flow as for the tests. The load starts level 1; nothing has ticked yet.
GameWindow& loadGameWindow(gui::Platform& platform, ProgramState& program, ResultWindows& results);

// The whole main loop, one tick at a time.
void timer1Tick(GameWindow& form1); // 20 ms: player shots, score labels
void timer2Tick(GameWindow& form1); // march clock: direction, ground, march, measurement
void timer3Tick(GameWindow& form1); // 50 ms: bonus ship launch, enemy shots

} // namespace vormex
