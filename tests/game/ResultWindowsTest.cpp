/*
 * Checks the two windows that can follow a game, Form2 after a victory and Form3 after a defeat:
 * their look, what their buttons do and how they end the program. Each test goes through
 * endGameWith, which reaches the window by way of a real game instead of building it directly.
 * Clicks then go to the platform, and the platform's record of messages, open windows and quits is
 * what the tests compare. A fresh game empties that record, which the tests that loop rely on.
 */
#include "DialogControls.h"
#include "GameFixture.h"

#include "windows/DefeatWindow.h"
#include "windows/VictoryWindow.h"

#include <string>
#include <vector>

namespace {

using gui::ElementKind;

// A game that has just ended with the flag set, so that the result window is open.
class ResultWindows : public GameFixture {
protected:
    // Ends a one-player game through the game window's close box and returns the window that takes
    // its place: Form3 if lost, Form2 if not. No shot or march is played, so the flag alone
    // decides which one opens.
    gui::Window& endGameWith(bool lost)
    {
        startGame(1);
        (lost ? program().PERDU : program().GAGNE) = true;
        // The flag has to be set before this, since closing the game window is what opens the
        // result window.
        platform->closeBox(*form1);
        gui::Window* result = platform->window(lost ? "Form3" : "Form2");
        EXPECT_NE(result, nullptr);
        return *result;
    }
};

const ControlRow kVictoryControls[] = {
    { "Command1", ElementKind::CommandButton, "GAGNE", 360, 1440, 5535, 2295, 0, { "Roman", 72 } },
    { "Command2", ElementKind::CommandButton, "Quitter", 2520, 5160, 975, 375, 1, {} },
};

// The accented letters spelt out as their UTF-8 bytes, so that a wrong source encoding shows.
const ControlRow kDefeatControls[] = {
    { "Command1", ElementKind::CommandButton, "perdu", 960, 600, 2175, 735, 0, {} },
    { "Command2", ElementKind::CommandButton, "et au niveau 1 en plus", 2160, 1920, 2175, 735, 1, {} },
    { "Command3", ElementKind::CommandButton, "Vous \xC3\xAAtes nul", 2160, 3120, 3255, 255, 2, {} },
    { "Command4", ElementKind::CommandButton, "Vous pouvez r\xC3\xA9" "essayer apr\xC3\xA8s avoir quitt\xC3\xA9.", 1560,
        3960, 2775, 495, 3, {} },
    { "Command5", ElementKind::CommandButton, "Quitter", 2040, 5040, 1935, 615, 4, {} },
};

TEST_F(ResultWindows, VictoryWindowLooksAsDescribed)
{
    gui::Window& form2 = endGameWith(false);
    EXPECT_TRUE(form2.isShown());
    EXPECT_EQ(form2.style(), gui::WindowStyle::Dialog);
    EXPECT_EQ(form2.Caption.get(), "Victoire");
    expectClientArea(form2, 2220, 1905, 6645, 5940);
    // The loop below looks up only the controls in the table; comparing the counts catches an
    // element that the table does not list.
    EXPECT_EQ(form2.elements().size(), std::size(kVictoryControls));
    for (const ControlRow& row : kVictoryControls)
        expectControl(form2, row);
    // The cast is unchecked, so it relies on endGameWith(false) having returned Form2. It is
    // needed to reach the button's own members.
    const auto& gagne = static_cast<const vormex::VictoryWindow&>(form2).Command1;
    EXPECT_TRUE(gagne.hasBackground);
    EXPECT_EQ(gagne.background, gui::Colour::fromRgb(0xC0FFFF));
    EXPECT_FALSE(static_cast<const vormex::VictoryWindow&>(form2).Command2.hasBackground);
}

TEST_F(ResultWindows, DefeatWindowLooksAsDescribed)
{
    gui::Window& form3 = endGameWith(true);
    EXPECT_TRUE(form3.isShown());
    EXPECT_EQ(form3.style(), gui::WindowStyle::Dialog);
    EXPECT_EQ(form3.Caption.get(), "Form3");
    expectClientArea(form3, 2535, 1755, 6645, 5940);
    EXPECT_EQ(form3.elements().size(), std::size(kDefeatControls));
    for (const ControlRow& row : kDefeatControls)
        expectControl(form3, row);
}

TEST_F(ResultWindows, EveryTauntOfTheDefeatWindowAnswersEachTime)
{
    for (const char* taunt : { "Command1", "Command2", "Command3", "Command4" }) {
        SCOPED_TRACE(taunt);
        gui::Window& form3 = endGameWith(true);
        for (int press = 1; press <= 3; ++press) {
            platform->click(form3, taunt);
            // The messages pile up, one for each click: after the third click the list holds three
            // equal texts. The first click of the next taunt expects one again, so each pass
            // starts a new game.
            EXPECT_EQ(platform->messages(), std::vector<std::string>(press, "si, si"));
        }
        EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form3" });
        EXPECT_FALSE(platform->hasEnded());
    }
}

TEST_F(ResultWindows, DefeatQuitEndsAtOnceWithoutAMessage)
{
    gui::Window& form3 = endGameWith(true);
    platform->click(form3, "Command5");
    EXPECT_TRUE(platform->messages().empty());
    EXPECT_TRUE(platform->hasEnded());
    // One quit only, although ending the program also closes the window.
    EXPECT_EQ(platform->quitCount(), 1);
    EXPECT_TRUE(openWindowNames().empty());
}

TEST_F(ResultWindows, VictoryButtonDoesNothing)
{
    gui::Window& form2 = endGameWith(false);
    platform->click(form2, "Command1");
    platform->click(form2, "Command1");
    EXPECT_TRUE(platform->messages().empty());
    EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form2" });
    EXPECT_FALSE(platform->hasEnded());
}

TEST_F(ResultWindows, VictoryQuitSaysGoodbyeThenEnds)
{
    gui::Window& form2 = endGameWith(false);
    // Starts as true, the wrong answer, so that the test fails if the message box never opens and
    // the callback below never runs.
    bool endedWhileBoxOpen = true;
    std::vector<std::string> windowsWhileBoxOpen;
    // Has to be in place before the click, because the box opens and closes within it. What it
    // records shows the order: message first, with Form2 still open, then the end.
    platform->whileMessageBoxOpen = [&](const std::string&) {
        endedWhileBoxOpen = platform->hasEnded();
        windowsWhileBoxOpen = openWindowNames();
    };
    platform->click(form2, "Command2");
    EXPECT_EQ(platform->messages(), std::vector<std::string> { "au revoir" });
    EXPECT_FALSE(endedWhileBoxOpen);
    EXPECT_EQ(windowsWhileBoxOpen, std::vector<std::string> { "Form2" });
    EXPECT_TRUE(platform->hasEnded());
    EXPECT_EQ(platform->quitCount(), 1);
    EXPECT_TRUE(openWindowNames().empty());
}

TEST_F(ResultWindows, CloseBoxOfTheLastWindowEndsTheProgram)
{
    for (bool lost : { true, false }) {
        SCOPED_TRACE(lost ? "Form3" : "Form2");
        gui::Window& result = endGameWith(lost);
        platform->closeBox(result);
        // The close box skips the farewell that the victory window's quit button gives.
        EXPECT_TRUE(platform->messages().empty());
        EXPECT_TRUE(platform->hasEnded());
        EXPECT_EQ(platform->quitCount(), 1);
    }
}

} // namespace
