#pragma once

namespace vormex {

class GameWindow;

// Binds the game window's three ticks and its key presses to the rules.
void attachRules(GameWindow& form1);

// The whole main loop, one tick at a time.
void timer1Tick(GameWindow& form1); // 20 ms: player shots, score labels
void timer2Tick(GameWindow& form1); // march clock: direction, ground, march, measurement
void timer3Tick(GameWindow& form1); // 50 ms: bonus ship launch, enemy shots

} // namespace vormex
