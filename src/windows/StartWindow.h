#pragma once

#include "gui/Window.h"
#include "state/ProgramState.h"

namespace vormex {

class GameLauncher;

// Form4, the start window: one player or two. It is the program's first window; the game window
// opens from its unload, whether OK or the close box closed it.
class StartWindow : public gui::Window {
public:
    StartWindow(gui::Platform& platform, ProgramState& program, GameLauncher& next);

    gui::Label& Label1;
    gui::OptionButton& Option1;
    gui::OptionButton& Option2;
    gui::Label& Label2;
    gui::CommandButton& Command1;
    gui::Label& Label3;
    gui::Label& Label4;

protected:
    void onUnload() override;

private:
    void okClicked();

    ProgramState& program_;
    GameLauncher& next_;
};

} // namespace vormex
