#pragma once

#include "OpenWindowsState.h"
#include "gui/Text.h"
#include "gui/headless/HeadlessPlatform.h"
#include "playfield/GameWindow.h"
#include "rules/Points.h"
#include "windows/WindowFlow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// What must hold at every moment of a run, whatever the player does: checked after every tick and
// key press of each game window (by wrapping its handlers), while every message box is open, and
// after every step of whoever drives the run. It is shared by the fuzzer, the soak and the unit
// tests, so it uses no test framework: a broken rule is recorded as a line of text.
class GameInvariants {
public:
    GameInvariants(gui::headless::HeadlessPlatform& platform, vormex::WindowFlow& flow)
        : platform_(platform)
        , flow_(flow)
    {
        platform_.whileMessageBoxOpen = [this](const std::string& text) {
            checkMessage(text);
            checkWatched("while a message box is open");
            if (whileMessageBoxOpen)
                whileMessageBoxOpen(text);
        };
    }
    GameInvariants(const GameInvariants&) = delete;
    GameInvariants& operator=(const GameInvariants&) = delete;

    // Called by the driver after each of its steps (a click, a close box, typing, advancing the
    // clock): starts watching a game window that has just loaded, then checks everything.
    void afterStep(const std::string& step)
    {
        open_ = platform_.openWindows();
        watchNewGameWindow();
        checkWatched(step);
        checkWindowFlow(step);
    }

    void fail(const std::string& where, const std::string& what)
    {
        // A broken rule usually stays broken: keep the first few reports, not thousands.
        if (violations_.size() < 20)
            violations_.push_back(where + ": " + what);
    }

    // Everything of the run that a player could change, as text (see OpenWindowsState.h).
    std::string openWindowsState() const { return ::openWindowsState(platform_, flow_.program()); }

    // Runs inside each message box after it has been checked; the driver's "player" acts here.
    std::function<void(const std::string& text)> whileMessageBoxOpen;

    bool ok() const { return violations_.empty(); }
    std::string report() const
    {
        std::string all;
        for (const auto& line : violations_)
            all += line + "\n";
        return all;
    }

    // The game window being watched, while it is open; null otherwise. Looked up among the open
    // windows, since a closed window is destroyed once the handler that closed it has returned:
    // those of the last step, or those open now inside a message box.
    vormex::GameWindow* gameWindow() const
    {
        return isOpen(platform_.messageBoxOpen() ? platform_.openWindows() : open_, form1_) ? form1_ : nullptr;
    }
    // The highest level seen being played, 0 before the first game window.
    int highestLevel() const { return highestLevel_; }

private:
    static constexpr int kRows = vormex::kRows;
    static constexpr int kColumns = vormex::kColumns;

    struct Snapshot {
        std::int16_t score1 = 0;
        std::int16_t score2 = 0;
        std::array<bool, kRows * kColumns> alive {};
        int marchInterval = 0;
        bool lost = false;
    };

    Snapshot snapshot(const vormex::GameWindow& form1) const
    {
        Snapshot s;
        s.score1 = flow_.program().SCORE1;
        s.score2 = flow_.program().SCORE2;
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column)
                s.alive[(row - 1) * kColumns + column - 1] = form1.OK(row, column);
        }
        s.marchInterval = form1.Timer2.Interval;
        s.lost = flow_.program().PERDU;
        return s;
    }

    static bool isOpen(const std::vector<gui::Window*>& open, const gui::Window* window)
    {
        return window && std::find(open.begin(), open.end(), window) != open.end() && window->name() == "form1";
    }

    void watchNewGameWindow()
    {
        if (form1_ && !gameWindow()) {
            form1_ = nullptr;
            gameClosed_ = true;
            checkResultWindows();
        }
        vormex::GameWindow* form1 = nullptr;
        for (gui::Window* window : open_) {
            if (window->name() == "form1")
                form1 = dynamic_cast<vormex::GameWindow*>(window);
        }
        if (!form1 || form1 == form1_)
            return;
        form1_ = form1;
        ++gameWindowsSeen_;
        const Snapshot first = snapshot(*form1);
        if (first.score1 != 0 || first.score2 != 0)
            fail("game window loaded", "the scores do not start at 0");
        if (flow_.program().VIE != 3)
            fail("game window loaded", "the lives do not start at 3");
        if (form1->NIVEAU != 1)
            fail("game window loaded", "the level does not start at 1");
        wrap(*form1, form1->Timer1, "Timer1", [this](vormex::GameWindow& w, const Snapshot& before) {
            checkShotTick(w, before);
        });
        wrap(*form1, form1->Timer2, "Timer2", [this](vormex::GameWindow& w, const Snapshot& before) {
            checkNoScoreOrHit(w, before, "Timer2");
        });
        wrap(*form1, form1->Timer3, "Timer3", [this](vormex::GameWindow& w, const Snapshot& before) {
            checkNoScoreOrHit(w, before, "Timer3");
        });
        auto keys = form1->onKeyPress;
        form1->onKeyPress = [this, form1, keys](std::int16_t code) {
            const Snapshot before = snapshot(*form1);
            keys(code);
            checkNoScoreOrHit(*form1, before, "key " + std::to_string(code));
            afterHandler(*form1, "key " + std::to_string(code));
        };
    }

    void wrap(vormex::GameWindow& form1, gui::Tick& tick, const std::string& name,
        std::function<void(vormex::GameWindow&, const Snapshot&)> check)
    {
        auto original = tick.onTick;
        tick.onTick = [this, &form1, original, name, check] {
            const Snapshot before = snapshot(form1);
            original();
            // A march tick may have closed the window; it still exists until the tick returns.
            if (form1.isLoaded() && !platform_.hasEnded())
                check(form1, before);
            else if (!form1.isLoaded())
                closedBy_ = flow_.program().PERDU ? ClosedBy::Defeat
                    : form1.NIVEAU == 7           ? ClosedBy::Victory
                                                  : ClosedBy::Tick;
            afterHandler(form1, name);
        };
    }

    // Right after the game window has gone: a lost game shows the defeat window alone, a won one
    // the victory window alone. The close box leaves nothing open, unless the last life was lost
    // before the march tick that would have ended the game: the game is lost all the same.
    void checkResultWindows()
    {
        std::string names;
        for (const gui::Window* window : open_)
            names += (names.empty() ? "" : " ") + window->name();
        const bool lost = closedBy_ == ClosedBy::Defeat || (closedBy_ == ClosedBy::CloseBox && flow_.program().PERDU);
        const char* expected = lost ? "Form3" : closedBy_ == ClosedBy::Victory ? "Form2" : "";
        if (closedBy_ == ClosedBy::Tick)
            fail("game window closed", "a tick closed the game window neither lost nor at level 7");
        else if (names != expected)
            fail("game window closed", "windows open after it: \"" + names + "\", not \"" + expected + "\"");
    }

    void afterHandler(vormex::GameWindow& form1, const std::string& where)
    {
        if (flow_.program().PERDU)
            lostSeen_ = true;
        else if (lostSeen_)
            fail(where, "PERDU was cleared after being set");
        if (!form1.isLoaded() || platform_.hasEnded())
            return;
        checkGameWindow(form1, where);
    }

    // A shot step: each player gains the points of at most one target, every invader that fell
    // was hit by one of the shots and shortened the march period by 20 ms.
    void checkShotTick(vormex::GameWindow& form1, const Snapshot& before)
    {
        const Snapshot after = snapshot(form1);
        auto oneTarget = [](int gain) {
            return gain == 0 || gain == 10 || gain == 20 || gain == 25 || gain == 30 || gain == 50;
        };
        const int gain1 = after.score1 - before.score1;
        const int gain2 = after.score2 - before.score2;
        if (!oneTarget(gain1))
            fail("Timer1", "player 1 gained " + std::to_string(gain1));
        if (!oneTarget(gain2))
            fail("Timer1", "player 2 gained " + std::to_string(gain2));
        if (gain2 != 0 && flow_.program().JOUEUR != 2)
            fail("Timer1", "player 2 scored in a one-player game");
        int fallen = 0;
        int fallenPoints = 0;
        for (int i = 0; i < kRows * kColumns; ++i) {
            if (after.alive[i] && !before.alive[i])
                fail("Timer1", "a shot step brought an invader back");
            if (before.alive[i] && !after.alive[i]) {
                ++fallen;
                fallenPoints += vormex::kRowPoints[i / kColumns + 1];
            }
        }
        const int shooters = flow_.program().JOUEUR == 2 ? 2 : 1;
        if (fallen > shooters)
            fail("Timer1", std::to_string(fallen) + " invaders fell to " + std::to_string(shooters) + " shots");
        const int bonus = gain1 + gain2 - fallenPoints;
        if (bonus != 0 && bonus != vormex::kBonusShipPoints)
            fail("Timer1", "the scores grew by " + std::to_string(gain1 + gain2) + " for invaders worth "
                    + std::to_string(fallenPoints));
        if (after.marchInterval != before.marchInterval - 20 * fallen)
            fail("Timer1", "the march period went from " + std::to_string(before.marchInterval) + " to "
                    + std::to_string(after.marchInterval) + " with " + std::to_string(fallen) + " hits");
    }

    // Outside shot steps nobody scores and no invader falls; only a level setup revives them all.
    void checkNoScoreOrHit(vormex::GameWindow& form1, const Snapshot& before, const std::string& where)
    {
        const Snapshot after = snapshot(form1);
        if (after.score1 != before.score1 || after.score2 != before.score2)
            fail(where, "a score changed outside a shot step");
        int revived = 0;
        for (int i = 0; i < kRows * kColumns; ++i) {
            if (before.alive[i] && !after.alive[i])
                fail(where, "an invader fell outside a shot step");
            revived += after.alive[i] && !before.alive[i];
        }
        if (revived != 0 && where != "Timer2")
            fail(where, "invaders came back outside a level setup");
    }

    void checkWatched(const std::string& where)
    {
        if (vormex::GameWindow* form1 = gameWindow())
            checkGameWindow(*form1, where);
    }

    void checkGameWindow(const vormex::GameWindow& form1, const std::string& where)
    {
        const vormex::ProgramState& program = flow_.program();
        highestLevel_ = std::max<int>(highestLevel_, form1.NIVEAU);

        // Level 7 is announced, then the game window closes without playing it.
        if (form1.NIVEAU < 1 || form1.NIVEAU > (platform_.messageBoxOpen() ? 7 : 6))
            fail(where, "level " + std::to_string(form1.NIVEAU) + " is being played");
        // The level-advance message comes before the level setup that writes the new caption.
        if (!platform_.messageBoxOpen() && form1.Caption.get() != levelCaption(form1.NIVEAU))
            fail(where, "caption \"" + form1.Caption.get() + "\" at level " + std::to_string(form1.NIVEAU));
        const int march = form1.Timer2.Interval;
        if (march < 20 || march > 420 || march % 20 != 0)
            fail(where, "march period " + std::to_string(march));
        if (form1.Timer1.Interval != 20 || form1.Timer3.Interval != 50)
            fail(where, "a shot or fire period changed");

        int alive = 0;
        for (int row = 1; row <= kRows; ++row) {
            const gui::Picture& first = form1.Im(row, 1);
            for (int column = 1; column <= kColumns; ++column) {
                const gui::Picture& invader = form1.Im(row, column);
                alive += form1.OK(row, column);
                if (form1.OK(row, column) != invader.Visible.get())
                    fail(where, invader.name() + " shown and alive disagree");
                if (invader.Top.get() != first.Top.get())
                    fail(where, "row " + std::to_string(row) + " is not on one Top");
                if (invader.Left.get() - first.Left.get() != 1200.0 * (column - 1))
                    fail(where, invader.name() + " left its column");
            }
        }
        if (march != 420 - 20 * (kRows * kColumns - alive))
            fail(where, "march period " + std::to_string(march) + " with " + std::to_string(alive) + " alive");

        if (form1.T && form1.TA)
            fail(where, "player 1's shot is requested and flying at once");
        if (form1.T1 && form1.TA1)
            fail(where, "player 2's shot is requested and flying at once");
        if (program.JOUEUR != 2 && (form1.T1 || form1.TA1))
            fail(where, "player 2 fires in a one-player game");
        if (form1.TM == form1.TAM)
            fail(where, "enemy shot 1 is not exactly one of waiting and flying");
        if (form1.TM1 == form1.TAM1)
            fail(where, "enemy shot 2 is not exactly one of waiting and flying");
        checkFlyingLine(form1.TA, form1.Line1, -150, where);
        checkFlyingLine(form1.TA1, form1.Line2, -150, where);
        checkFlyingLine(form1.TAM, form1.Line3, 150, where);
        checkFlyingLine(form1.TAM1, form1.Line4, 150, where);

        checkCannon(form1.Shape2, 5500, 1450, 10000, where);
        if (program.JOUEUR == 2)
            checkCannon(form1.Shape5, 7500, 1500, 10050, where);
        else if (form1.Shape5.rect() != gui::TwipRect {})
            fail(where, "player 2's cannon is in a one-player game");

        if (program.VIE > 3)
            fail(where, "more than three lives");
        if (program.VIE <= 0 && !program.PERDU && !platform_.messageBoxOpen())
            fail(where, "no lives left and the game is not lost");

        checkBonusShip(form1, where);
    }

    // Ready, crossing (400 twips a march step from 11200), hit (parked low, still stepped), spent.
    void checkBonusShip(const vormex::GameWindow& form1, const std::string& where)
    {
        const gui::TwipRect ship = form1.ImBonus.rect();
        bool placed = false;
        if (!form1.DBONUS)
            placed = ship == (form1.BONUS ? gui::TwipRect { 2, 2, 2, 2 } : gui::TwipRect { 0, 10000, 720, 350 });
        else if (ship.top == 450)
            placed = ship.width == 735 && ship.height == 350 && ship.left >= -800 && std::fmod(11200 - ship.left, 400) == 0;
        else
            placed = ship.top == 10000 && (ship.left == -500 || ship.left == -900);
        if (!placed)
            fail(where, "the bonus ship is at (" + twips(ship.left) + ", " + twips(ship.top)
                    + ") with DBONUS " + std::to_string(form1.DBONUS) + " and BONUS " + std::to_string(form1.BONUS));
    }

    // A flying shot is a vertical stroke of 150; an enemy shot may also wait at the far parking
    // point where a cannon hit or a level setup put it, until its next step ends it.
    // 5575, or 2.5: as short as the value allows.
    static std::string twips(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    // Built once per level: the checks run after every tick and should cost little.
    const std::string& levelCaption(std::int16_t level)
    {
        if (level != captionLevel_) {
            captionLevel_ = level;
            caption_ = "Vormex invaders niveau " + gui::text::decimal(level);
        }
        return caption_;
    }

    void checkFlyingLine(bool flying, const gui::LineSegment& line, double length, const std::string& where)
    {
        const bool parked = length > 0 && line.X1.get() == 8500 && line.X2.get() == 8500 && line.Y1.get() == 8500
            && line.Y2.get() == 8500;
        if (flying && !parked && (line.X1.get() != line.X2.get() || line.Y2.get() - line.Y1.get() != length))
            fail(where, line.name() + " flies out of shape");
    }

    void checkCannon(const gui::FilledRectangle& cannon, double start, double lowest, double highest,
        const std::string& where)
    {
        const double left = cannon.Left;
        if (left < lowest || left > highest || std::fmod(left - start, 150.0) != 0)
            fail(where, cannon.name() + " at Left " + twips(left));
        if (cannon.Top.get() != 6400 || cannon.Width.get() != 220 || cannon.Height.get() != 200)
            fail(where, cannon.name() + " changed its size or height");
    }

    void checkMessage(const std::string& text)
    {
        static const std::string kBravo = "bravo, vous passez au niveau ";
        static const std::string kHitPrefixes[] = { "Joueur bleu TOUCHE, vous n'avez plus que ",
            "Joueur vert TOUCHE, vous n'avez plus que " };
        if (text == "perdu" || text == "au revoir" || text == "si, si")
            return;
        if (text.starts_with(kBravo)) {
            const vormex::GameWindow* form1 = gameWindow();
            if (!form1 || text != kBravo + gui::text::decimal(form1->NIVEAU))
                fail("message box", "\"" + text + "\" names another level");
            return;
        }
        for (const auto& prefix : kHitPrefixes) {
            if (text.starts_with(prefix)) {
                if (text != prefix + gui::text::decimal(flow_.program().VIE) + "vies")
                    fail("message box", "\"" + text + "\" miscounts the lives");
                return;
            }
        }
        fail("message box", "unknown text \"" + text + "\"");
    }

    // Between steps: the program has ended exactly when no window is open, a closed window was
    // never written to, and the windows of the run follow one another as the flow says.
    void checkWindowFlow(const std::string& where)
    {
        const auto& open = open_;
        if (!platform_.hasEnded() && open.empty())
            fail(where, "no window is open and the program goes on");
        if (platform_.hasEnded() && platform_.quitCount() != 1)
            fail(where, "the event loop was asked to end " + std::to_string(platform_.quitCount()) + " times");
        if (!platform_.writesAfterUnload().empty())
            fail(where, "written after its window closed: " + platform_.writesAfterUnload().front());
        for (std::size_t i = 0; i < open.size(); ++i) {
            for (std::size_t j = i + 1; j < open.size(); ++j) {
                if (open[i]->name() == open[j]->name())
                    fail(where, "two windows " + open[i]->name() + " are open");
            }
            if (open[i]->name() == "form1" && open.size() > 1)
                fail(where, "the game window shares the screen with another window");
            if (gameClosed_ && open[i]->name() == "Form4")
                fail(where, "the start window came back after the game");
        }
        if (gameWindowsSeen_ > 1)
            fail(where, "a second game window opened in the same run");
    }

    gui::headless::HeadlessPlatform& platform_;
    vormex::WindowFlow& flow_;
    vormex::GameWindow* form1_ = nullptr;
    std::vector<gui::Window*> open_;
    std::int16_t captionLevel_ = -1;
    std::string caption_;
    bool gameClosed_ = false;
    enum class ClosedBy { CloseBox, Defeat, Victory, Tick };
    ClosedBy closedBy_ = ClosedBy::CloseBox;
    int gameWindowsSeen_ = 0;
    int highestLevel_ = 0;
    bool lostSeen_ = false;
    std::vector<std::string> violations_;
};
