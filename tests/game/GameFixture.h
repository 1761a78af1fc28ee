#pragma once

#include "gui/headless/HeadlessPlatform.h"
#include "playfield/GameWindow.h"
#include "windows/StartWindow.h"
#include "windows/WindowFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A game window loaded on the headless backend, as the start window's unload loads it, with the
// number of players already chosen. Nothing has ticked yet.
class GameFixture : public ::testing::Test {
protected:
    void startGame(std::int16_t players, std::uint64_t seed = 1)
    {
        platform = std::make_unique<gui::headless::HeadlessPlatform>(seed);
        flow = std::make_unique<vormex::WindowFlow>(*platform);
        flow->program().JOUEUR = players;
        form1 = &flow->loadGameWindow();
    }

    // The program as it starts on screen: only the start window is open.
    vormex::StartWindow& startProgram(std::uint64_t seed = 1)
    {
        platform = std::make_unique<gui::headless::HeadlessPlatform>(seed);
        flow = std::make_unique<vormex::WindowFlow>(*platform);
        return flow->start();
    }

    // The names of the windows open now, oldest first.
    std::vector<std::string> openWindowNames() const
    {
        std::vector<std::string> names;
        for (const gui::Window* window : platform->openWindows())
            names.push_back(window->name());
        return names;
    }

    vormex::ProgramState& program() { return flow->program(); }
    bool gameWindowOpen() const { return platform->findOpenWindow("form1") != nullptr; }

    std::unique_ptr<gui::headless::HeadlessPlatform> platform;
    std::unique_ptr<vormex::WindowFlow> flow;
    vormex::GameWindow* form1 = nullptr;
};
