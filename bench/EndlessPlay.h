#pragma once

#include "gui/Platform.h"
#include "playfield/GameWindow.h"
#include "playfield/ResultWindows.h"
#include "state/ProgramState.h"

#include <cstdint>
#include <functional>
#include <list>

// Two-player games one after another on any platform, for as long as a benchmark runs: both players
// fire on every Timer1 tick and sweep their cannons from side to side, and when a game ends (lost or
// won) the next one starts at once in a new game window.
class EndlessPlay : public vormex::ResultWindows {
public:
    explicit EndlessPlay(gui::Platform& platform);

    // Loads the first game window.
    void start();

    // The game window in play; null only before start().
    vormex::GameWindow* game() const { return game_; }
    int gamesStarted() const { return gamesStarted_; }
    // Ticks of the three timers, over every game.
    std::int64_t ticks() const { return ticks_; }

    // Runs at every Timer1 tick, before the game's own handler.
    std::function<void()> onTimer1;

    void loadVictoryWindow() override { }
    void gameWindowUnloaded() override { startGame(); }

private:
    void startGame();
    void play(vormex::GameWindow& form1);

    gui::Platform& platform_;
    // A game window refers to its game's values until it is destroyed, a little after it closed.
    std::list<vormex::ProgramState> programs_;
    vormex::GameWindow* game_ = nullptr;
    int gamesStarted_ = 0;
    std::int64_t ticks_ = 0;
    int timer1Ticks_ = 0;
};
