#include "GameFixture.h"

#include <string>
#include <vector>

namespace {

using GameClock = GameFixture;

TEST_F(GameClock, ScoreLabelsStayBlankUntilTheFirstShotTick)
{
    startGame(2);
    program().SCORE1 = 1234;
    EXPECT_EQ(form1->lblS1.Caption.get(), "");
    EXPECT_EQ(form1->lblS2.Caption.get(), "");
    platform->advance(19);
    EXPECT_EQ(form1->lblS1.Caption.get(), "");
    EXPECT_EQ(form1->lblS2.Caption.get(), "");
    platform->advance(1);
    EXPECT_EQ(form1->lblS1.Caption.get(), "1234");
    EXPECT_EQ(form1->lblS2.Caption.get(), "0");
}

// Only a two-player game steps player 2's shot; lblS2 is written on every tick regardless.
TEST_F(GameClock, PlayerTwosShotIsSteppedOnlyInATwoPlayerGame)
{
    for (const std::int16_t players : { 0, 1, 3, -2, 2 }) {
        SCOPED_TRACE("JOUEUR " + std::to_string(players));
        startGame(players);
        // A waiting request, and a shot in flight clear of every invader column.
        form1->T1 = true;
        flyingShotBefore(form1->Line2, form1->TA1, 9000, 5000);

        platform->advance(100); // five shot ticks

        EXPECT_EQ(form1->lblS2.Caption.get(), "0");
        if (players == 2) {
            EXPECT_EQ(form1->Line2.Y1.get(), 5000 - 4 * 150);
            EXPECT_TRUE(form1->TA1);
        } else {
            EXPECT_EQ(form1->Line2.Y1.get(), 5150);
            EXPECT_EQ(form1->Line2.Y2.get(), 5000);
            EXPECT_TRUE(form1->T1);
            EXPECT_TRUE(form1->TA1);
        }
    }
}

TEST_F(GameClock, MarchTickDecidesOnTheStoredExtremesThenMovesThenMeasures)
{
    startGame(1);
    // As if the previous tick had measured the formation at the left edge.
    form1->LPG = 250;
    platform->advance(420);
    // Stepped down instead of left, then measured where it really stands.
    EXPECT_EQ(form1->Im(4, 1).Top.get(), 2900);
    EXPECT_EQ(form1->Im(4, 1).Left.get(), 3098);
    EXPECT_EQ(form1->LPG, 3098);
    EXPECT_EQ(form1->LPB, 2900);
    EXPECT_TRUE(form1->BAS);
    EXPECT_TRUE(form1->DBAS);
    EXPECT_FALSE(form1->GAUCHE);
}

// A level advance's message box, opened inside a march tick, while a shot, the enemy fire and the
// player's keys would all move something: nothing moves while it is open, and after it the clocks
// go on from where they are, without making up the ticks it held.
TEST_F(GameClock, MessageBoxInsideATickHoldsEveryTickAndKeyPressUntilClosed)
{
    startGame(2);
    // From Left 3850 the shot climbs between two columns, clear of every invader.
    press("44444444444m");
    platform->advance(400);
    ASSERT_TRUE(form1->TA);
    ASSERT_TRUE(form1->TAM || form1->TAM1);
    destroyAll();

    std::string before;
    std::string during;
    platform->whileMessageBoxOpen = [&](const std::string&) {
        before = snapshot();
        platform->advance(1000);
        platform->type(*form1, "66mzzn44aa");
        platform->closeBox(*form1);
        during = snapshot();
    };
    platform->advance(20);
    platform->whileMessageBoxOpen = nullptr;

    ASSERT_EQ(platform->messages(), std::vector<std::string> { "bravo, vous passez au niveau 2" });
    EXPECT_EQ(during, before);
    ASSERT_TRUE(gameWindowOpen());
    EXPECT_EQ(form1->NIVEAU, 2);

    const double y1 = form1->Line1.Y1;
    platform->advance(20);
    EXPECT_EQ(form1->Line1.Y1.get(), y1 - 150);
    press("6");
    EXPECT_EQ(form1->Shape2.Left.get(), 5650);
}

struct ClosingCase {
    const char* name;
    bool victory;
};

// The march tick that ends the game: the rest of that tick leaves every element as the unload
// found it, and no tick of any timer runs after it.
TEST_F(GameClock, TickThatClosesTheGameWindowTouchesNothingAfterwards)
{
    for (const ClosingCase closing : { ClosingCase { "defeat", false }, ClosingCase { "victory", true } }) {
        SCOPED_TRACE(closing.name);
        startWatchedGame(1);
        if (closing.victory) {
            form1->NIVEAU = 6;
            destroyAll();
        } else {
            program().PERDU = true;
        }
        int ticks[3] = {};
        gui::Tick* timers[3] = { &form1->Timer1, &form1->Timer2, &form1->Timer3 };
        for (int i = 0; i < 3; ++i) {
            timers[i]->onTick = [&count = ticks[i], original = timers[i]->onTick] {
                ++count;
                original();
            };
        }
        std::string atUnload;
        results->onGameWindowUnloaded = [&] { atUnload = snapshot(); };

        // Held open by an enclosing handler, the closed window can still be read after the tick.
        std::string afterTick;
        platform->dispatch([&] {
            platform->advance(420);
            afterTick = snapshot();
        });

        EXPECT_FALSE(gameWindowOpen());
        ASSERT_FALSE(atUnload.empty());
        EXPECT_EQ(afterTick, atUnload);
        EXPECT_EQ(results->unloads, 1);
        EXPECT_EQ(results->victoryLoads, closing.victory ? 1 : 0);
        EXPECT_EQ(openWindowNames(), std::vector<std::string> { closing.victory ? "Form2" : "Form3" });
        EXPECT_EQ(ticks[0], 21);
        EXPECT_EQ(ticks[1], 1);
        EXPECT_EQ(ticks[2], 8);
        const std::size_t messages = platform->messages().size();

        platform->advance(5000);
        platform->type("66m");
        EXPECT_EQ(ticks[0], 21);
        EXPECT_EQ(ticks[1], 1);
        EXPECT_EQ(ticks[2], 8);
        EXPECT_EQ(platform->messages().size(), messages);
    }
}

// The last life goes in a fire tick and the last invader in a shot tick of the same march
// interval: the next march tick finds the game both lost and won. The defeat wins.
TEST_F(GameClock, DefeatAndClearedFormationInOneMeasurementEndInDefeatOnly)
{
    startWatchedGame(1);
    destroyAllBut(4, 3);
    program().VIE = 1;
    gui::Picture& last = form1->Im(4, 3);
    flyingShotBefore(form1->Line1, form1->TA, last.Left + 300, last.Top + 200);
    // Enemy shot 1 falling onto the blue cannon at Left 5500, Top 6400.
    fallingEnemyShot(form1->enemyShot1, 5610, 6450);
    std::int16_t levelAtUnload = 0;
    results->onGameWindowUnloaded = [&] { levelAtUnload = form1->NIVEAU; };

    // The hit sped the march clock up: its next tick falls due at 400 ms.
    platform->advance(390);
    ASSERT_TRUE(gameWindowOpen());
    ASSERT_FALSE(form1->OK(4, 3));
    ASSERT_EQ(program().VIE, 0);
    ASSERT_TRUE(program().PERDU);

    platform->advance(10);

    EXPECT_FALSE(gameWindowOpen());
    ASSERT_FALSE(platform->messages().empty());
    EXPECT_EQ(platform->messages().back(), "perdu");
    for (const std::string& message : platform->messages())
        EXPECT_EQ(message.find("bravo"), std::string::npos) << message;
    EXPECT_EQ(results->unloads, 1);
    EXPECT_TRUE(results->perduAtUnload);
    EXPECT_FALSE(results->gagneAtUnload);
    EXPECT_EQ(results->victoryLoads, 0);
    EXPECT_EQ(levelAtUnload, 1);
    EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form3" });
    platform->advance(1000);
    EXPECT_EQ(results->unloads, 1);
}

// The last life goes in a fire tick; until the next march tick the shots go on as usual, and
// that tick still moves the formation before it ends the game.
TEST_F(GameClock, LastLifeLostInAFireTickEndsTheGameAtTheNextMarchTick)
{
    startWatchedGame(1);
    program().VIE = 1;
    // Player 1's shot climbs from 6250 at x 3960, between two columns.
    form1->Shape2.Left = 3850;
    flyingShotBefore(form1->Line1, form1->TA, 3960, 6250);
    // Enemy shot 1 falling onto the blue cannon.
    fallingEnemyShot(form1->enemyShot1, 3960, 6450);
    double formationLeftAtUnload = 0;
    results->onGameWindowUnloaded = [&] { formationLeftAtUnload = form1->Im(1, 1).Left; };

    platform->advance(400);

    ASSERT_TRUE(gameWindowOpen());
    EXPECT_EQ(program().VIE, 0);
    EXPECT_TRUE(program().PERDU);
    // Twenty shot ticks, from 6250 on.
    EXPECT_EQ(form1->Line1.Y1.get(), 6250 - 19 * 150);
    EXPECT_EQ(form1->Im(1, 1).Left.get(), 3020);
    ASSERT_FALSE(platform->messages().empty());
    EXPECT_NE(platform->messages().back(), "perdu");

    platform->advance(20);

    EXPECT_FALSE(gameWindowOpen());
    EXPECT_EQ(platform->messages().back(), "perdu");
    EXPECT_EQ(formationLeftAtUnload, 2720);
    EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form3" });
}

} // namespace
