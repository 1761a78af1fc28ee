/*
 * Checks what INITIALISATION resets, what it leaves alone and what it does at level 7. A table
 * holds the level 1 layout, and higher levels are compared with it after adding a fixed drop.
 * Before the setup runs, a helper disturbs nearly everything a level can change, so that a value
 * the setup fails to restore shows up as a difference. The last test reaches the setup through a
 * march tick on a cleared formation and compares snapshots to show that nothing was placed.
 */
#include "GameFixture.h"

#include "playfield/LevelSetup.h"

#include <string>
#include <vector>

namespace {

using LevelSetup = GameFixture;

// One invader's expected place, in twips. Row and column count from 1, as Im and OK take them, and
// the name must match the picture's own.
struct InvaderRect {
    const char* name;
    int row;
    int column;
    // Columns lie 1200 apart. Left differs between rows because the widths do, which keeps each
    // column nearly centred: in column 1, 3020 + 280, 3007 + 292.5 and 3098 + 202.5 all come to
    // about 3300.
    double left;
    double top;
    double width;
};

// Tops before the level drop.
constexpr InvaderRect kInvaders[] = {
    { "Im11", 1, 1, 3020, 1000, 560 }, { "Im12", 1, 2, 4220, 1000, 560 }, { "Im13", 1, 3, 5420, 1000, 560 },
    { "Im14", 1, 4, 6620, 1000, 560 }, { "Im15", 1, 5, 7820, 1000, 560 }, { "Im21", 2, 1, 3020, 1500, 560 },
    { "Im22", 2, 2, 4220, 1500, 560 }, { "Im23", 2, 3, 5420, 1500, 560 }, { "Im24", 2, 4, 6620, 1500, 560 },
    { "Im25", 2, 5, 7820, 1500, 560 }, { "Im31", 3, 1, 3007, 2000, 585 }, { "Im32", 3, 2, 4207, 2000, 585 },
    { "Im33", 3, 3, 5407, 2000, 585 }, { "Im34", 3, 4, 6607, 2000, 585 }, { "Im35", 3, 5, 7807, 2000, 585 },
    { "Im41", 4, 1, 3098, 2500, 405 }, { "Im42", 4, 2, 4298, 2500, 405 }, { "Im43", 4, 3, 5498, 2500, 405 },
    { "Im44", 4, 4, 6698, 2500, 405 }, { "Im45", 4, 5, 7898, 2500, 405 },
};

TEST_F(LevelSetup, LevelOnePlacesTheTwentyInvadersAlive)
{
    startGame(1);
    for (const auto& expected : kInvaders) {
        SCOPED_TRACE(expected.name);
        const gui::Picture& invader = form1->Im(expected.row, expected.column);
        EXPECT_EQ(invader.name(), expected.name);
        expectPlaced(invader, 400, expected.left, expected.top, expected.width);
        EXPECT_TRUE(invader.Visible);
        EXPECT_TRUE(form1->OK(expected.row, expected.column));
    }
    // These are the Lefts of Im11 and Im15, not of row 4 (3098 and 7898). The setup writes fixed
    // starting extremes, which hold until the first march tick measures the formation.
    EXPECT_EQ(form1->LPG, 3020);
    EXPECT_EQ(form1->LPD, 7820);
    EXPECT_EQ(form1->LPB, 2500);
    EXPECT_EQ(form1->Caption.get(), "Vormex invaders niveau 1");
}

} // namespace

namespace {

// What a level in play leaves behind: moved and destroyed invaders, a turned march, a bonus ship in
// flight, moved cannons and enemy shots, sped-up clocks, a window moved and resized by the user, and
// the state that must carry over.
void playSomeOfALevel(vormex::GameWindow& form1, vormex::ProgramState& program)
{
    for (int r = 1; r <= vormex::kRows; ++r) {
        for (int c = 1; c <= vormex::kColumns; ++c) {
            // Nine march steps to the left and, below, two steps down: Im11 goes from 3020, 1000
            // to 320, 1800.
            form1.Im(r, c).Left -= 2700;
            form1.Im(r, c).Top += 800;
        }
    }
    // Picture and alive flag change together, as they do for a real hit; the setup has to restore
    // both.
    form1.Im(2, 4).Visible = false;
    form1.OK(2, 4) = false;
    form1.Im(4, 1).Visible = false;
    form1.OK(4, 1) = false;
    form1.GAUCHE = false;
    form1.DROITE = true;
    form1.BAS = true;
    form1.DBAS = true;
    form1.LPG = 98;
    form1.LPD = 5000;
    form1.LPB = 4100;
    form1.BONUS = true;
    form1.DBONUS = true;
    form1.ImBonus.Left = 6400;
    form1.ImBonus.Top = 450;
    form1.ImBonus.Width = 735;
    form1.Shape2.Left = 1450;
    form1.Shape5.Left = 9550;
    fallingEnemyShot(form1.enemyShot1, 4000, 5000);
    vormex::PLACELINE(form1.Line4, 6000, 6000, 3000, 3150);
    // All three clocks leave their usual periods, but only Timer2 and Timer3 are expected back at
    // 420 and 50.
    form1.Timer1.Interval = 33;
    form1.Timer2.Interval = 60;
    form1.Timer3.Interval = 77;
    form1.Left = 3000;
    form1.Top = 1200;
    form1.Width = 9000;
    form1.Height = 6100;
    flyingShotBefore(form1.Line1, form1.TA, 7000, 2350);
    form1.T1 = true;
    // Player 2's shot ends up wholly above the window's top edge with T1 still set, so a setup
    // that tidied up shots would be noticed.
    vormex::PLACELINE(form1.Line2, 2000, 2000, -50, -200);
    form1.lblS1.Caption = "95";
    program.SCORE1 = 95;
    program.SCORE2 = 40;
    program.VIE = 2;
}

struct LevelCase {
    std::int16_t level;
    // Passed to startGame. The second cannon is expected only for the value 2; both 0 and 1 leave
    // it with an empty rectangle.
    std::int16_t players;
};

// Stops at 6, because level 7 opens the victory window instead of placing anything. Level 6
// appears with and without a second player.
constexpr LevelCase kLevels[] = { { 1, 1 }, { 2, 2 }, { 3, 0 }, { 4, 2 }, { 5, 1 }, { 6, 2 }, { 6, 1 } };

TEST_F(LevelSetup, EveryLevelStartsFromTheSameLayoutAtItsOwnHeight)
{
    for (const auto& level : kLevels) {
        SCOPED_TRACE("level " + std::to_string(level.level) + ", JOUEUR " + std::to_string(level.players));
        // Each case gets its own game, so the scores, lives and shots checked as carried over come
        // from this case's disturbance alone.
        startGame(level.players);
        playSomeOfALevel(*form1, program());

        // Has to come before the setup, which takes the height and the caption from it.
        form1->NIVEAU = level.level;
        platform->dispatch([this] { vormex::INITIALISATION(*form1); });

        ASSERT_TRUE(gameWindowOpen());
        // Level 1 adds nothing and level 6 adds 2500, which puts row 4 at 5000, still above the
        // 6000 mark where the march loses.
        const double drop = 500.0 * (level.level - 1);
        for (const auto& expected : kInvaders) {
            SCOPED_TRACE(expected.name);
            const gui::Picture& invader = form1->Im(expected.row, expected.column);
            expectPlaced(invader, 400, expected.left, expected.top + drop, expected.width);
            EXPECT_TRUE(invader.Visible);
            EXPECT_TRUE(form1->OK(expected.row, expected.column));
        }
        EXPECT_EQ(form1->LPG, 3020);
        EXPECT_EQ(form1->LPD, 7820);
        EXPECT_EQ(form1->LPB, 2500 + drop);
        EXPECT_TRUE(form1->GAUCHE);
        EXPECT_FALSE(form1->DROITE);
        EXPECT_FALSE(form1->BAS);
        EXPECT_FALSE(form1->DBAS);
        EXPECT_EQ(form1->Caption.get(), "Vormex invaders niveau " + std::to_string(level.level));

        // The window goes back to its place and size, whatever the user did to it.
        EXPECT_EQ(form1->Left.get(), 200);
        EXPECT_EQ(form1->Top.get(), 500);
        EXPECT_EQ(form1->Width.get(), 11520);
        EXPECT_EQ(form1->Height.get(), 8000);
        EXPECT_EQ(form1->BackColor.get(), gui::Colour::fromRgb(0x000000));

        const struct {
            const char* name;
            // A reference to the element, so rect() is read at the comparison. Both cannons stand
            // on the ground: Top 6400 plus height 200 gives 6600, the ground's Top.
            const gui::BoxElement& box;
            gui::TwipRect rect;
        } boxes[] = {
            { "ground", form1->Shape1, { 0, 6600, 11520, 1500 } },
            { "left wall", form1->Shape3, { 1350, 6600, 100, 150 } },
            { "right wall", form1->Shape4, { 10200, 6600, 100, 150 } },
            { "cannon 1", form1->Shape2, { 5500, 6400, 220, 200 } },
            { "cannon 2", form1->Shape5, level.players == 2 ? gui::TwipRect { 7500, 6400, 220, 200 } : gui::TwipRect {} },
            { "bonus ship, parked", form1->ImBonus, { 0, 10000, 720, 350 } },
        };
        for (const auto& box : boxes) {
            SCOPED_TRACE(box.name);
            EXPECT_EQ(box.box.rect(), box.rect);
        }
        EXPECT_FALSE(form1->BONUS);
        EXPECT_FALSE(form1->DBONUS);
        // Both enemy shots shrink to a point at 8500, below the window's height of 8000, so they
        // are out of sight.
        expectPlacedLine(form1->Line3, 8500, 8500, 8500, 8500);
        expectPlacedLine(form1->Line4, 8500, 8500, 8500, 8500);
        EXPECT_EQ(form1->Timer2.Interval.get(), 420);
        EXPECT_EQ(form1->Timer3.Interval.get(), 50);

        // What carries over from one level to the next.
        EXPECT_EQ(form1->Timer1.Interval.get(), 33);
        EXPECT_TRUE(form1->TA);
        EXPECT_TRUE(form1->T1);
        // The flags keep their values although the enemy shot lines have just been parked.
        EXPECT_TRUE(form1->TAM);
        EXPECT_FALSE(form1->TM);
        // The player's shot keeps its place in mid-flight, 150 twips long, from 2500 up to 2350.
        expectPlacedLine(form1->Line1, 7000, 7000, 2500, 2350);
        expectPlacedLine(form1->Line2, 2000, 2000, -50, -200);
        EXPECT_EQ(form1->lblS1.Caption.get(), "95");
        EXPECT_EQ(program().SCORE1, 95);
        EXPECT_EQ(program().SCORE2, 40);
        EXPECT_EQ(program().VIE, 2);
        EXPECT_FALSE(program().PERDU);
        EXPECT_FALSE(program().GAGNE);
    }
}

TEST_F(LevelSetup, LevelSevenOpensTheVictoryWindowAndPlacesNothing)
{
    // The watched start provides results, which records window loads and unloads along with the
    // win and defeat flags at the unload.
    startWatchedGame(2);
    playSomeOfALevel(*form1, program());
    for (int r = 1; r <= vormex::kRows; ++r) {
        for (int c = 1; c <= vormex::kColumns; ++c)
            destroyInvader(r, c);
    }
    // Set directly, without running the setup, so the caption still says level 1. The march tick
    // below finds no live invader and advances from 6 to 7.
    form1->NIVEAU = 6;
    std::string whileShown;
    // Taken while the message is open, before the level setup runs; the second snapshot is taken
    // at the unload, after it.
    platform->whileMessageBoxOpen = [&](const std::string&) { whileShown = snapshot(); };
    std::string atUnload;
    results->onGameWindowUnloaded = [&] { atUnload = snapshot(); };

    tick2();

    EXPECT_EQ(platform->messages(), std::vector<std::string> { "bravo, vous passez au niveau 7" });
    EXPECT_FALSE(gameWindowOpen());
    EXPECT_EQ(results->victoryLoads, 1);
    EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form2" });
    // Opened before the game window closes, and the level advance has cleared the win by then.
    EXPECT_EQ(results->victoryLoadsAtUnload, 1);
    EXPECT_EQ(results->unloads, 1);
    EXPECT_FALSE(results->gagneAtUnload);
    EXPECT_FALSE(results->perduAtUnload);
    // Between the message and the unload the level setup placed nothing, not even the caption.
    ASSERT_FALSE(whileShown.empty());
    EXPECT_EQ(atUnload, whileShown);
    // Searching backwards from position 0 makes this a test for the prefix. The space after the 1
    // keeps a number such as 10 from matching.
    EXPECT_EQ(atUnload.rfind("Vormex invaders niveau 1 ", 0), 0u);

    // Several march periods of 420 ms fit in here; a clock still running for the closed window
    // could add a message or an unload.
    platform->advance(2000);
    EXPECT_EQ(results->unloads, 1);
    EXPECT_EQ(platform->messages().size(), 1u);
}

} // namespace
