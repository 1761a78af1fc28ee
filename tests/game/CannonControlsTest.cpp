/*
 * Types characters into the game window and compares the cannons' places and the fire requests
 * with tables of expected effects. The tables are the reference: a character found in none of them
 * must change nothing. Player 2's keys count only when JOUEUR is exactly 2; 0, 1 and 3 all play as
 * one player. Key presses act at once, while a shot needs a tick to leave, so only the fire test
 * runs ticks.
 */
#include "GameFixture.h"

#include <string>

namespace {

using CannonControls = GameFixture;

// The moves are signed changes of Left caused by one press, 0 where the cannon stays.
struct KeyEffect {
    char key;
    double cannon1Move;
    double cannon2Move;
    bool fire1;
    bool fire2;
};

// Every character that does something; player 2's only in a two-player game.
constexpr KeyEffect kPlayer1Keys[] = {
    { '6', +150, 0, false, false },
    { '4', -150, 0, false, false },
    { 'm', 0, 0, true, false },
    { 'M', 0, 0, true, false },
};
constexpr KeyEffect kPlayer2Keys[] = {
    { 'z', 0, +150, false, false },
    { 'Z', 0, +150, false, false },
    { 'a', 0, -150, false, false },
    { 'A', 0, -150, false, false },
    { 'n', 0, 0, false, true },
    { 'N', 0, 0, false, true },
};

// The code stays an int, because codes above 127 can turn negative as a char. The table keys are
// plain ASCII and compare equal either way.
KeyEffect effectOf(int code, bool twoPlayers)
{
    for (const auto& effect : kPlayer1Keys) {
        if (effect.key == code)
            return effect;
    }
    if (twoPlayers) {
        for (const auto& effect : kPlayer2Keys) {
            if (effect.key == code)
                return effect;
        }
    }
    // A character without a use, or player 2's key in a game without player 2, gets an effect of
    // no moves and no fire.
    return { char(code), 0, 0, false, false };
}

TEST_F(CannonControls, EveryCharacterCodeDoesExactlyWhatItsKeyIsFor)
{
    for (const std::int16_t players : { 0, 1, 2, 3 }) {
        startGame(players);
        // Read from the form because it depends on the game: 7500 with two players, 0 for the
        // empty second cannon otherwise.
        const double start2 = form1->Shape5.Left;
        for (int code = 0; code <= 255; ++code) {
            SCOPED_TRACE("JOUEUR " + std::to_string(players) + ", character code " + std::to_string(code));
            // Everything is put back before each code, so that one character's effect can't be
            // taken for the next one's and no cannon drifts to a bound.
            form1->Shape2.Left = 5500;
            form1->Shape5.Left = start2;
            form1->T = form1->T1 = form1->TA = form1->TA1 = false;

            // The string is built with a length of 1, so code 0 is sent as a character too and
            // doesn't end up as an empty string.
            press(std::string(1, char(code)));

            const KeyEffect expected = effectOf(code, players == 2);
            EXPECT_EQ(form1->Shape2.Left.get(), 5500 + expected.cannon1Move);
            EXPECT_EQ(form1->Shape5.Left.get(), start2 + expected.cannon2Move);
            EXPECT_EQ(form1->T, expected.fire1);
            EXPECT_EQ(form1->T1, expected.fire2);
            EXPECT_EQ(form1->Shape2.Top.get(), 6400);
            EXPECT_FALSE(form1->TA);
            EXPECT_FALSE(form1->TA1);
        }
    }
}

// pressesToStop is the distance over the step of 150: from 7500 to 10050 is 2550, so 17 presses.
struct BoundCase {
    const char* name;
    int cannon;
    char key;
    double start;
    int pressesToStop;
    double stop;
};

// Both bounds are strict and tested before the step, so a cannon may pass one by less than a step.
constexpr BoundCase kBounds[] = {
    { "\"6\" from the start of a level", 1, '6', 5500, 30, 10000 },
    { "\"4\" from the start of a level", 1, '4', 5500, 27, 1450 },
    { "\"4\" from 1600", 1, '4', 1600, 1, 1450 },
    { "\"a\" from the start of a level", 2, 'a', 7500, 40, 1500 },
    { "\"A\" from the start of a level", 2, 'A', 7500, 40, 1500 },
    { "\"z\" from the start of a level", 2, 'z', 7500, 17, 10050 },
    { "\"Z\" from the start of a level", 2, 'Z', 7500, 17, 10050 },
};

// A cannon at 9900 still steps to 10050, while one at 10000 stays. That is why the two cannons
// stop at different places, each reached from its own start.
TEST_F(CannonControls, CannonsStopAtTheEndsOfTheirTrack)
{
    for (const auto& bound : kBounds) {
        SCOPED_TRACE(bound.name);
        startGame(2);
        gui::FilledRectangle& cannon = bound.cannon == 1 ? form1->Shape2 : form1->Shape5;
        gui::FilledRectangle& other = bound.cannon == 1 ? form1->Shape5 : form1->Shape2;
        const double otherLeft = other.Left;
        cannon.Left = bound.start;
        // The direction comes from the table's two places, not from the key, so a key that moved
        // the wrong way fails at its first press.
        const double step = bound.stop > bound.start ? 150 : -150;
        for (int i = 1; i <= bound.pressesToStop; ++i) {
            press(std::string(1, bound.key));
            ASSERT_EQ(cannon.Left.get(), bound.start + step * i) << "after press " << i;
        }
        EXPECT_EQ(cannon.Left.get(), bound.stop);
        // Five more presses in one go: each must be refused, since a cannon past its bound may not
        // creep on.
        press(std::string(5, bound.key));
        EXPECT_EQ(cannon.Left.get(), bound.stop);
        EXPECT_EQ(other.Left.get(), otherLeft);
    }
}

struct FireCase {
    const char* name;
    int player;
    const char* keys;
};

constexpr FireCase kFireKeys[] = {
    { "player 1, \"m\"", 1, "m" },
    { "player 1, \"M\"", 1, "M" },
    { "player 1, \"m\" then \"M\"", 1, "mM" },
    { "player 2, \"n\"", 2, "n" },
    { "player 2, \"N\" twice", 2, "NN" },
};

// Presses that raise a request, then the same presses again while the shot flies: exactly one
// shot leaves, and the presses during the flight are forgotten.
TEST_F(CannonControls, FireKeysGiveOneShotAndAreIgnoredWhileItFlies)
{
    for (const auto& fire : kFireKeys) {
        SCOPED_TRACE(fire.name);
        startGame(2);
        // The role refers to the form's own cannon and line, so one body serves both players, and
        // setting Left through it moves the cannon in the window.
        const vormex::PlayerRole& role = fire.player == 1 ? form1->player1 : form1->player2;
        // Under no invader column, so that the shot flies to the top.
        role.cannon.Left = 3850;

        // Two characters here still raise a single request: a second press while it is pending
        // adds nothing.
        press(fire.keys);
        EXPECT_TRUE(role.fireRequest);
        tick1();
        EXPECT_TRUE(role.shotActive);
        EXPECT_FALSE(role.fireRequest);

        int ticks = 1;
        // The limit of 100 makes a shot that doesn't end fail the count below instead of hanging
        // the test.
        while (role.shotActive && ticks < 100) {
            press(fire.keys);
            EXPECT_FALSE(role.fireRequest);
            tick1();
            ++ticks;
        }
        // The count includes the tick that launched the shot.
        EXPECT_EQ(ticks, 43);
        EXPECT_FALSE(role.fireRequest);
        // One more tick would launch a second shot if a press during the flight had been
        // remembered.
        tick1();
        EXPECT_FALSE(role.shotActive);
        EXPECT_EQ(role.line.Y1.get(), -50);
    }
}

// The keys the game window offers a touch screen are those of the players in the game, and each
// does what the keyboard's does: left and right move that player's cannon, fire raises its request.
TEST_F(CannonControls, TheOfferedKeysAreThePlayersInTheGame)
{
    for (const std::int16_t players : { 0, 1, 2, 3 }) {
        SCOPED_TRACE("JOUEUR " + std::to_string(players));
        startGame(players);
        const auto& offered = form1->playerKeys;
        ASSERT_EQ(offered.size(), players == 2 ? 2u : 1u);
        for (std::size_t player = 0; player < offered.size(); ++player) {
            // References to the live values, so the checks after each press see the change; start
            // below is a plain copy.
            gui::Property<double>& cannon = player == 0 ? form1->Shape2.Left : form1->Shape5.Left;
            bool& fire = player == 0 ? form1->T : form1->T1;
            const double start = cannon;
            // Right comes before left, so that the second press has to bring the cannon back
            // exactly to its start.
            press(std::string(1, offered[player].right));
            EXPECT_EQ(cannon.get(), start + 150) << "player " << player + 1 << "'s right";
            press(std::string(1, offered[player].left));
            EXPECT_EQ(cannon.get(), start) << "player " << player + 1 << "'s left";
            press(std::string(1, offered[player].fire));
            EXPECT_TRUE(fire) << "player " << player + 1 << "'s fire";
        }
    }
}

} // namespace
