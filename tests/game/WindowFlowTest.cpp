/*
 * Follows the program from window to window and checks which one comes next when the game window
 * is closed, abandoned, lost or won. The tests bring about an outcome by closing form1, by setting
 * PERDU, GAGNE or the state of the level, or by letting the clock run. They then read what the
 * platform recorded: open windows, message texts, window events and whether the run has ended.
 * Time is moved with advance, so a test can stop one millisecond short of a tick.
 */
#include "GameFixture.h"

#include <string>
#include <vector>

namespace {

using WindowFlow = GameFixture;

// windowsAfter is in opening order, and an empty list also means that the program is expected to
// end.
struct Outcome {
    const char* name;
    bool lost;
    bool won;
    std::vector<std::string> windowsAfter;
};

const Outcome kOutcomes[] = {
    { "neither flag", false, false, {} },
    { "lost", true, false, { "Form3" } },
    { "won", false, true, { "Form2" } },
    { "both: defeat first, then victory", true, true, { "Form3", "Form2" } },
};

TEST_F(WindowFlow, GameWindowUnloadOpensTheResultWindowsTheFlagsAskFor)
{
    for (const Outcome& outcome : kOutcomes) {
        SCOPED_TRACE(outcome.name);
        startGame(1);
        // Set with no advance before the close, so that the unload acts on the flags and not a
        // march tick.
        program().PERDU = outcome.lost;
        program().GAGNE = outcome.won;
        platform->closeBox(*form1);

        EXPECT_FALSE(gameWindowOpen());
        EXPECT_EQ(openWindowNames(), outcome.windowsAfter);
        for (const std::string& name : outcome.windowsAfter)
            EXPECT_TRUE(platform->window(name)->isShown()) << name;
        EXPECT_EQ(platform->hasEnded(), outcome.windowsAfter.empty());
        EXPECT_TRUE(platform->messages().empty());
    }
}

TEST_F(WindowFlow, ClosingTheGameWindowDuringPlayEndsTheProgram)
{
    vormex::StartWindow& form4 = startProgram();
    platform->click(form4, "Command1");
    auto* game = static_cast<vormex::GameWindow*>(platform->window("form1"));
    ASSERT_NE(game, nullptr);
    // The first march tick falls at 420 ms, so 3000 ms gives the formation time for seven steps
    // before the close.
    platform->type(*game, "m4");
    platform->advance(3000);
    ASSERT_TRUE(gameWindowOpen());

    platform->closeBox(*game);

    EXPECT_TRUE(openWindowNames().empty());
    EXPECT_TRUE(platform->hasEnded());
    EXPECT_EQ(platform->quitCount(), 1);
    EXPECT_EQ(platform->windowEvents().back(), "close form1");
    // Nothing runs any more.
    const auto messages = platform->messages();
    // A minute holds 142 march periods of 420 ms, ample time for a timer that outlived the window
    // to put up a message.
    platform->advance(60000);
    EXPECT_EQ(platform->messages(), messages);
}

// Left alone, a game is always lost: the enemy shots take the lives or the formation reaches
// the ground.
TEST_F(WindowFlow, AGameLeftAloneEndsInTheDefeatWindow)
{
    for (std::uint64_t seed : { 1u, 2u, 3u }) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        vormex::StartWindow& form4 = startProgram(seed);
        platform->click(form4, "Command1");
        // Stops at the first whole second with Form3 open; the bound of 600 keeps a game that
        // never ends from hanging the test.
        for (int second = 0; second < 600 && !platform->window("Form3"); ++second)
            platform->advance(1000);

        ASSERT_EQ(openWindowNames(), std::vector<std::string> { "Form3" });
        EXPECT_TRUE(program().PERDU);
        ASSERT_FALSE(platform->messages().empty());
        EXPECT_EQ(platform->messages().back(), "perdu");
        const auto& events = platform->windowEvents();
        // Form3 is shown before form1 closes, so a window is open throughout and the run does not
        // end.
        EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string> { "show Form3", "close form1" }));
        EXPECT_FALSE(platform->hasEnded());
    }
}

TEST_F(WindowFlow, LosingOpensTheDefeatWindowAtTheNextMarchTick)
{
    vormex::StartWindow& form4 = startProgram();
    platform->click(form4, "Command1");
    // One millisecond short of the 420 ms march tick, so the advance(1) below is what reaches it.
    platform->advance(419);
    program().PERDU = true;
    std::vector<std::string> windowsDuringPerdu;
    // Samples the windows while the box is up: form1 alone shows that the message comes before
    // Form3 opens.
    platform->whileMessageBoxOpen = [&](const std::string&) { windowsDuringPerdu = openWindowNames(); };

    platform->advance(1);

    EXPECT_EQ(platform->messages(), std::vector<std::string> { "perdu" });
    EXPECT_EQ(windowsDuringPerdu, std::vector<std::string> { "form1" });
    EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form3" });
}

TEST_F(WindowFlow, ClearingLevelSixOpensTheVictoryWindowOnce)
{
    vormex::StartWindow& form4 = startProgram();
    platform->click(form4, "Option2");
    platform->click(form4, "Command1");
    auto& game = static_cast<vormex::GameWindow&>(*platform->window("form1"));
    game.NIVEAU = 6;
    for (int row = 1; row <= vormex::kRows; ++row) {
        for (int column = 1; column <= vormex::kColumns; ++column) {
            // OK and Visible are cleared together because the game keeps them equal for each
            // invader.
            game.OK(row, column) = false;
            game.Im(row, column).Visible = false;
        }
    }

    platform->advance(420);

    ASSERT_FALSE(platform->messages().empty());
    EXPECT_EQ(platform->messages().back(), "bravo, vous passez au niveau 7");
    EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form2" });
    // A set GAGNE makes the unload of form1 open Form2, so a flag left up could open a second one.
    EXPECT_FALSE(program().GAGNE);
    EXPECT_FALSE(platform->hasEnded());
    const auto& events = platform->windowEvents();
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
        (std::vector<std::string> { "show Form2", "close form1" }));
}

} // namespace
