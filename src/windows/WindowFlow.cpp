#include "windows/WindowFlow.h"

#include "rules/GameClock.h"
#include "windows/DefeatWindow.h"
#include "windows/StartWindow.h"
#include "windows/VictoryWindow.h"

namespace vormex {

WindowFlow::WindowFlow(gui::Platform& platform)
    : platform_(platform)
{
}

StartWindow& WindowFlow::start()
{
    // Form4 has no load handler: the program start shows it, and the first control in tab order
    // that can take the focus, Option1, takes it and is thereby selected.
    auto& form4 = platform_.load<StartWindow>(program_, *this);
    form4.show();
    return form4;
}

GameWindow& WindowFlow::loadGameWindow() { return vormex::loadGameWindow(platform_, program_, *this); }

void WindowFlow::startWindowUnloaded() { loadGameWindow(); }

void WindowFlow::loadVictoryWindow() { platform_.load<VictoryWindow>(); }

void WindowFlow::gameWindowUnloaded()
{
    if (program_.PERDU)
        platform_.load<DefeatWindow>();
    if (program_.GAGNE)
        platform_.load<VictoryWindow>();
}

} // namespace vormex
