#pragma once

#include "ShotsInFlight.h"
#include "gui/headless/HeadlessPlatform.h"
#include "playfield/GameWindow.h"
#include "playfield/ResultWindows.h"
#include "rules/GameClock.h"
#include "windows/StartWindow.h"
#include "windows/WindowFlow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Stands between the game window and the window flow and notes what the game asked of the result
// windows, and the outcome flags at the moment the game window unloaded.
class ResultWindowsRecorder final : public vormex::ResultWindows {
public:
    explicit ResultWindowsRecorder(vormex::WindowFlow& flow)
        : flow_(flow)
    {
    }

    void loadVictoryWindow() override
    {
        ++victoryLoads;
        flow_.loadVictoryWindow();
    }

    void gameWindowUnloaded() override
    {
        ++unloads;
        victoryLoadsAtUnload = victoryLoads;
        perduAtUnload = flow_.program().PERDU;
        gagneAtUnload = flow_.program().GAGNE;
        if (onGameWindowUnloaded)
            onGameWindowUnloaded();
        flow_.gameWindowUnloaded();
    }

    int victoryLoads = 0;
    int unloads = 0;
    int victoryLoadsAtUnload = 0;
    bool perduAtUnload = false;
    bool gagneAtUnload = false;
    // Runs inside the unload, while the game window's elements can still be read.
    std::function<void()> onGameWindowUnloaded;

private:
    vormex::WindowFlow& flow_;
};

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

    // Like startGame, with the game window's calls to the result windows noted in `results`.
    void startWatchedGame(std::int16_t players, std::uint64_t seed = 1)
    {
        platform = std::make_unique<gui::headless::HeadlessPlatform>(seed);
        flow = std::make_unique<vormex::WindowFlow>(*platform);
        results = std::make_unique<ResultWindowsRecorder>(*flow);
        flow->program().JOUEUR = players;
        form1 = &vormex::loadGameWindow(*platform, flow->program(), *results);
    }

    vormex::ProgramState& program() { return flow->program(); }
    bool gameWindowOpen() const { return platform->findOpenWindow("form1") != nullptr; }

    // One tick of one of the game window's timers, delivered as the platform delivers it, but
    // without moving the clock, so that the other timers stay still.
    void tick(gui::Tick& timer) { platform->deliverTick(*form1, timer); }
    void tick1() { tick(form1->Timer1); }
    void tick2() { tick(form1->Timer2); }

    // Characters typed into the game window.
    void press(std::string_view keys) { platform->type(*form1, keys); }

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
    void destroyAllBut(int row, int column)
    {
        for (int r = 1; r <= vormex::kRows; ++r) {
            for (int c = 1; c <= vormex::kColumns; ++c) {
                if (r != row || c != column)
                    destroyInvader(r, c);
            }
        }
    }
    void destroyAll() { destroyAllBut(0, 0); }

    // The rectangle and the line as PLACE(box, H, L, T, W) and PLACELINE(line, X1, X2, Y1, Y2)
    // leave them, in the same argument orders; a failure names the element.
    static void expectPlaced(const gui::BoxElement& box, double H, double L, double T, double W)
    {
        SCOPED_TRACE(box.name());
        EXPECT_EQ(box.Height.get(), H);
        EXPECT_EQ(box.Left.get(), L);
        EXPECT_EQ(box.Top.get(), T);
        EXPECT_EQ(box.Width.get(), W);
    }
    static void expectPlacedLine(const gui::LineSegment& line, double X1, double X2, double Y1, double Y2)
    {
        SCOPED_TRACE(line.name());
        EXPECT_EQ(line.X1.get(), X1);
        EXPECT_EQ(line.X2.get(), X2);
        EXPECT_EQ(line.Y1.get(), Y1);
        EXPECT_EQ(line.Y2.get(), Y2);
    }

    // Everything the game window holds, as text: its own properties, every element's properties and
    // its variables, with the program-wide values. Two equal snapshots mean nothing was touched.
    std::string snapshot() const
    {
        std::ostringstream out;
        const vormex::GameWindow& w = *form1;
        out << w.Caption.get() << ' ' << w.BackColor.get().rgb() << ' ' << w.Left.get() << ' ' << w.Top.get() << ' '
            << w.Width.get() << ' ' << w.Height.get() << '\n';
        for (const auto& element : w.elements()) {
            out << element->name();
            if (auto* box = dynamic_cast<const gui::BoxElement*>(element.get()))
                out << ' ' << box->Left.get() << ' ' << box->Top.get() << ' ' << box->Width.get() << ' ' << box->Height.get();
            if (auto* picture = dynamic_cast<const gui::Picture*>(element.get()))
                out << ' ' << picture->Visible.get();
            if (auto* line = dynamic_cast<const gui::LineSegment*>(element.get()))
                out << ' ' << line->X1.get() << ' ' << line->Y1.get() << ' ' << line->X2.get() << ' ' << line->Y2.get();
            if (auto* label = dynamic_cast<const gui::Label*>(element.get()))
                out << " '" << label->Caption.get() << "'";
            if (auto* tick = dynamic_cast<const gui::Tick*>(element.get()))
                out << ' ' << tick->Interval.get();
            out << '\n';
        }
        for (int r = 1; r <= vormex::kRows; ++r) {
            for (int c = 1; c <= vormex::kColumns; ++c)
                out << w.OK(r, c);
        }
        out << ' ' << w.NIVEAU << ' ' << w.T << w.T1 << w.TA << w.TA1 << ' ' << w.GAUCHE << w.DROITE << w.BAS << w.DBAS
            << ' ' << w.LPG << ' ' << w.LPD << ' ' << w.LPB << ' ' << w.BONUS << w.DBONUS << ' ' << w.TM << w.TAM
            << w.TM1 << w.TAM1 << '\n';
        const vormex::ProgramState& p = w.program;
        out << p.VIE << ' ' << p.JOUEUR << ' ' << p.SCORE1 << ' ' << p.SCORE2 << ' ' << p.PERDU << p.GAGNE << '\n';
        return out.str();
    }

    std::unique_ptr<ResultWindowsRecorder> results;
    std::unique_ptr<gui::headless::HeadlessPlatform> platform;
    std::unique_ptr<vormex::WindowFlow> flow;
    vormex::GameWindow* form1 = nullptr;
};
