#include "windows/WindowFlow.h"

#include "playfield/GameWindow.h"
#include "rules/GameClock.h"

#include <memory>

namespace vormex {

WindowFlow::WindowFlow(gui::Platform& platform)
    : platform_(platform)
{
}

void WindowFlow::start() { loadGameWindow(); }

GameWindow& WindowFlow::loadGameWindow()
{
    auto window = std::make_unique<GameWindow>(platform_, program_, *this);
    attachRules(*window);
    return static_cast<GameWindow&>(platform_.load(std::move(window)));
}

void WindowFlow::loadVictoryWindow() { }

void WindowFlow::gameWindowUnloaded() { }

} // namespace vormex
