#pragma once

#include "gui/Platform.h"
#include "playfield/ResultWindows.h"
#include "state/ProgramState.h"
#include "windows/GameLauncher.h"

namespace vormex {

class GameWindow;
class StartWindow;

// The order in which the run's windows open and close. It owns the program-wide values, which
// live for the whole run.
class WindowFlow final : public GameLauncher, public ResultWindows {
public:
    explicit WindowFlow(gui::Platform& platform);

    // Called by main: the program's only start-up work. Opens the start window and returns it.
    StartWindow& start();

    // Called when the start window unloads (and by tests that skip it): opens the game window,
    // which starts the game.
    GameWindow& loadGameWindow();

    void startWindowUnloaded() override;
    void loadVictoryWindow() override;
    void gameWindowUnloaded() override;

    ProgramState& program() { return program_; }
    gui::Platform& platform() { return platform_; }

private:
    gui::Platform& platform_;
    ProgramState program_;
};

} // namespace vormex
