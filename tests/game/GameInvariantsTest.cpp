/*
 * Checks the checker: the invariants must name a broken rule when one is planted and stay silent
 * through real play. The table test starts a fresh game for each row, wraps a timer handler so
 * that the fault follows a real tick, moves the virtual clock on and searches the report for the
 * row's text. The other two tests plant no fault: one plays until the game is lost, one closes the
 * window between the last life and the march tick. Each test calls afterStep("load") before it
 * moves the clock, because several rules compare a state with an earlier one.
 */
#include "GameFixture.h"
#include "GameInvariants.h"

#include <functional>
#include <string>

namespace {

// The checks that the fuzzer and the soak rely on must see each kind of fault: every row breaks
// one rule of a real game, at a real moment, and names what the report must say.
struct Fault {
    const char* name;
    // Runs once the game window is loaded, before it is watched, and may wrap its handlers.
    std::function<void(vormex::GameWindow&, vormex::ProgramState&, gui::headless::HeadlessPlatform&)> inject;
    // Virtual time to run after the injection. It must reach the wrapped timer's tick: the rows
    // use 20 for Timer1, 50 for Timer3 and 420 for Timer2.
    double advanceMs;
    // Searched for as a substring, so a fragment such as "the bonus ship is at (0, 900" is enough.
    const char* reported;
};

// Chains a fault behind the handler the tick has now. Both are captured by value, so they outlive
// the inject call, and the fault then runs after every tick of that timer, not just the first.
void afterTick(gui::Tick& tick, std::function<void()> fault)
{
    // Copied before the assignment below; a wrapper that looked up tick.onTick when it ran would
    // call itself without end.
    auto original = tick.onTick;
    tick.onTick = [original, fault] {
        // The game's own step goes first, so it cannot overwrite what the fault leaves behind.
        original();
        fault();
    };
}

const Fault kFaults[] = {
    { "a shot requested while it flies",
        [](auto& w, auto&, auto&) { afterTick(w.Timer1, [&w] { w.T = w.TA = true; }); }, 20,
        "player 1's shot is requested and flying at once" },
    { "an enemy shot both waiting and flying",
        [](auto& w, auto&, auto&) { afterTick(w.Timer3, [&w] { w.TAM1 = w.TM1; }); }, 50,
        "enemy shot 2 is not exactly one of waiting and flying" },
    { "a hidden invader still alive",
        [](auto& w, auto&, auto&) { afterTick(w.Timer1, [&w] { w.Im(3, 2).Visible = false; }); }, 20,
        "Im32 shown and alive disagree" },
    { "a row off its Top",
        [](auto& w, auto&, auto&) { afterTick(w.Timer2, [&w] { w.Im(2, 4).Top += 400; }); }, 420,
        "row 2 is not on one Top" },
    { "an invader out of its column",
        [](auto& w, auto&, auto&) { afterTick(w.Timer2, [&w] { w.Im(4, 5).Left += 300; }); }, 420,
        "Im45 left its column" },
    { "a march period below 20 ms",
        [](auto& w, auto&, auto&) { afterTick(w.Timer1, [&w] { w.Timer2.Interval = 0; }); }, 20, "march period 0" },
    { "a march period not shortened by the hit",
        [](auto& w, auto&, auto&) {
            afterTick(w.Timer1, [&w] {
                // The wrapper runs on every Timer1 tick; this guard keeps the kill and its 10
                // points to a single time. Flag, picture and score then agree, which leaves the
                // unchanged march period as the thing to report.
                if (w.OK(4, 1)) {
                    w.OK(4, 1) = false;
                    w.Im(4, 1).Visible = false;
                    w.program.SCORE1 += 10;
                }
            });
        },
        20, "the march period went from 420 to 420 with 1 hits" },
    { "two targets for one shot",
        [](auto& w, auto& p, auto&) { afterTick(w.Timer1, [&p] { p.SCORE1 += 40; }); }, 20, "player 1 gained 40" },
    { "points for nothing",
        [](auto& w, auto& p, auto&) { afterTick(w.Timer1, [&p] { p.SCORE1 += 30; }); }, 20,
        "the scores grew by 30 for invaders worth 0" },
    { "player 2 scores alone in a one-player game",
        [](auto& w, auto& p, auto&) { afterTick(w.Timer1, [&p] { p.SCORE2 += 10; }); }, 20,
        "player 2 scored in a one-player game" },
    { "a score outside a shot step",
        [](auto& w, auto& p, auto&) { afterTick(w.Timer3, [&p] { p.SCORE1 += 10; }); }, 50,
        "Timer3: a score changed outside a shot step" },
    { "an invader killed by the march",
        [](auto& w, auto&, auto&) {
            // Flag and picture are cleared together so that they agree; what is wrong is that the
            // kill comes in a march tick.
            afterTick(w.Timer2, [&w] {
                w.OK(1, 1) = false;
                w.Im(1, 1).Visible = false;
            });
        },
        420, "Timer2: an invader fell outside a shot step" },
    { "a cannon off its grid",
        [](auto& w, auto&, auto&) { afterTick(w.Timer3, [&w] { w.Shape2.Left += 75; }); }, 50,
        "Shape2 at Left 5575" },
    { "a lost game forgotten",
        [](auto& w, auto& p, auto&) {
            // Needs two timers in order: Timer3 sets PERDU at 50 ms and a later Timer1 tick clears
            // it, hence 70 ms rather than 50.
            afterTick(w.Timer3, [&p] { p.PERDU = true; });
            afterTick(w.Timer1, [&p] { p.PERDU = false; });
        },
        70, "PERDU was cleared after being set" },
    { "a bonus ship off its track",
        [](auto& w, auto&, auto&) {
            afterTick(w.Timer3, [&w] {
                w.DBONUS = true;
                w.ImBonus.Top = 900;
            });
        },
        50, "the bonus ship is at (0, 900" },
    { "a message nobody wrote",
        [](auto& w, auto&, auto& platform) { afterTick(w.Timer3, [&platform] { platform.messageBox("oops"); }); }, 50,
        "unknown text \"oops\"" },
    { "a wrong count of lives",
        [](auto& w, auto&, auto& platform) {
            // Unlike "oops", this wording is recognised, so the report is about the number in it.
            afterTick(w.Timer3, [&platform] { platform.messageBox("Joueur bleu TOUCHE, vous n'avez plus que 1vies"); });
        },
        50, "miscounts the lives" },
    { "a lost game without its defeat window",
        [](auto& w, auto& p, auto&) {
            afterTick(w.Timer2, [&w, &p] {
                // Unloading before PERDU is set matters: the unload handler still sees a game that
                // is not lost and opens no defeat window.
                w.unload();
                p.PERDU = true;
            });
        },
        420, "windows open after it: \"\", not \"Form3\"" },
    { "a closed window written to",
        [](auto& w, auto&, auto&) {
            afterTick(w.Timer2, [&w] {
                // The window object survives until its tick returns, so the write below still
                // reaches a live picture.
                w.unload();
                w.Im(1, 1).Left = 0;
            });
        },
        420, "written after its window closed: form1.Im11" },
};

using Invariants = GameFixture;

TEST_F(Invariants, ReportEachKindOfFault)
{
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // A new game per row, so no wrapped handler or broken state reaches the next one.
        startGame(1);
        GameInvariants invariants(*platform, *flow);
        fault.inject(*form1, program(), *platform);
        // The fault is planted but has not run yet. The report must be empty here, or the text
        // found later could come from the start position.
        invariants.afterStep("load");
        ASSERT_TRUE(invariants.ok()) << invariants.report();
        platform->advance(fault.advanceMs);
        invariants.afterStep("advance");
        // Looks for the expected text only, since one fault may break further rules and add to the
        // report.
        EXPECT_NE(invariants.report().find(fault.reported), std::string::npos) << invariants.report();
    }
}

TEST_F(Invariants, HoldThroughAGameOfOneLifeLostAfterAnother)
{
    startGame(2, 7);
    GameInvariants invariants(*platform, *flow);
    invariants.afterStep("load");
    // Both players fire without aiming until the game ends: hits, cannon hits, boxes, the defeat.
    for (int step = 0; step < 20000 && gameWindowOpen(); ++step) {
        // Steps 0, 7, 14 and so on send the first string, the others the second. At 20 ms a step
        // the loop covers at most 400 seconds of game time.
        platform->type(step % 7 == 0 ? "mn6a" : "mnz4");
        platform->advance(20);
        invariants.afterStep("step " + std::to_string(step));
        ASSERT_TRUE(invariants.ok()) << invariants.report();
    }
    // Tells a finished game from a loop that merely ran out of steps.
    EXPECT_FALSE(gameWindowOpen());
    EXPECT_GT(program().SCORE1 + program().SCORE2, 0);
    EXPECT_TRUE(program().PERDU);
}

} // namespace

namespace {

// The last life goes in a fire tick; the game ends only at the next march tick. A close box in
// between unloads a game window whose game is lost: its unload handler shows the defeat window.
TEST_F(Invariants, CloseBoxBetweenTheLastLifeAndTheMarchTickStillShowsTheDefeat)
{
    startGame(1);
    GameInvariants invariants(*platform, *flow);
    invariants.afterStep("load");
    // With one life left, a single hit loses the game.
    program().VIE = 1;
    // Enemy shot 1 falling onto the blue cannon: the first fire tick hits it.
    fallingEnemyShot(form1->enemyShot1, 5610, 6300);
    // Long enough for the fire tick at 50 ms, well short of the march tick at 420 ms.
    platform->advance(50);
    invariants.afterStep("the last life lost");
    ASSERT_TRUE(program().PERDU);
    ASSERT_TRUE(gameWindowOpen()) << "the march tick that ends the game is still to come";

    platform->closeBox(*form1);
    invariants.afterStep("close box");
    EXPECT_TRUE(invariants.ok()) << invariants.report();
    EXPECT_NE(platform->window("Form3"), nullptr);
    EXPECT_EQ(platform->window("Form2"), nullptr);
    EXPECT_FALSE(platform->hasEnded());
}

} // namespace
