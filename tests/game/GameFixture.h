#pragma once

#include "gui/headless/HeadlessPlatform.h"
#include "playfield/GameWindow.h"
#include "windows/StartWindow.h"
#include "windows/WindowFlow.h"

#include <gtest/gtest.h>

#include <array>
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

    // What a hit leaves of an invader: hidden, its cell false.
    void destroyInvader(int row, int column)
    {
        form1->Im(row, column).Visible = false;
        form1->OK(row, column) = false;
    }
    // Leaves alive exactly the cells marked '1', one string per row from the top: "00101" keeps
    // columns 3 and 5.
    void leaveAlive(const std::array<const char*, vormex::kRows>& rows)
    {
        for (int row = 1; row <= vormex::kRows; ++row) {
            for (int column = 1; column <= vormex::kColumns; ++column) {
                if (rows[row - 1][column - 1] == '0')
                    destroyInvader(row, column);
            }
        }
    }

    std::unique_ptr<gui::headless::HeadlessPlatform> platform;
    std::unique_ptr<vormex::WindowFlow> flow;
    vormex::GameWindow* form1 = nullptr;
};
