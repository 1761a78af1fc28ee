/*
 * Drives the players' shots tick by tick and checks launch, flight, hits and what a hit costs or
 * earns. A test starts a game, then either presses keys and lets the first tick1 launch the shot,
 * or puts a shot in flight by hand one step short of the wanted place. After that tick1 moves the
 * shots and tick2 moves the march, so the formation stands still wherever tick2 is not called. The
 * alive grid, the pictures' visibility, the scores and the interval of Timer2 are the shared state
 * that a hit must change together.
 */
#include "GameFixture.h"

#include "rules/PlayerShots.h"

#include <random>
#include <string>

namespace {

using PlayerShots = GameFixture;

// Indexed by row number, which starts at 1; entry 0 only fills the gap. The bonus ship, row 0 in
// the box cases, scores 50 and does not use this table.
constexpr int kRowPoints[] = { 0, 30, 25, 20, 10 };

struct LaunchCase {
    const char* name;
    int player;
    const char* keys; // typed from the level start
    // The x expected for both ends of the shot. A key press moves a cannon by 150, so three steps
    // left give 5610 - 3 * 150 = 5160, and two steps right give 7610 + 2 * 150 = 7910.
    double x;
};

constexpr LaunchCase kLaunches[] = {
    { "player 1 from the start", 1, "m", 5610 },
    { "player 1 three steps left", 1, "444m", 5160 },
    { "player 2 from the start", 2, "n", 7610 },
    { "player 2 two steps right", 2, "zzn", 7910 },
};

TEST_F(PlayerShots, ShotLeavesFromTheCannonCentreAndClimbs150PerTick)
{
    for (const auto& launch : kLaunches) {
        SCOPED_TRACE(launch.name);
        startGame(2);
        // Bound after startGame, so that it refers to the cannon of the game now running and not
        // to one from an earlier case.
        const vormex::PlayerRole& role = launch.player == 1 ? form1->player1 : form1->player2;
        press(launch.keys);
        tick1();
        EXPECT_TRUE(role.shotActive);
        // The launching tick already makes the first step: the lower end is at 6400 - 150 = 6250,
        // not at the cannon's top, 6400.
        expectPlacedLine(role.line, launch.x, launch.x, 6250, 6100);
        tick1();
        expectPlacedLine(role.line, launch.x, launch.x, 6100, 5950);
    }
}

TEST_F(PlayerShots, MissFliesFortyThreeTicksAndStaysAboveTheTop)
{
    startGame(1);
    press("44444444444"); // Left 3850: the centre 3960 lies between the first two columns' boxes
    press("m");
    // After tick 42 the lower end is at 6400 - 6300 = 100, still on the field. Tick 43 takes it to
    // -50, and only then does the shot end.
    for (int i = 1; i <= 42; ++i) {
        tick1();
        ASSERT_TRUE(form1->TA) << "after tick " << i;
        ASSERT_EQ(form1->Line1.Y1.get(), 6400 - 150 * i);
    }
    tick1();
    EXPECT_FALSE(form1->TA);
    expectPlacedLine(form1->Line1, 3960, 3960, -50, -200);
    // One more tick proves that an ended shot is left where it stopped.
    tick1();
    expectPlacedLine(form1->Line1, 3960, 3960, -50, -200);
    for (int r = 1; r <= vormex::kRows; ++r) {
        for (int c = 1; c <= vormex::kColumns; ++c)
            EXPECT_TRUE(form1->OK(r, c));
    }
    EXPECT_EQ(program().SCORE1, 0);
}

TEST_F(PlayerShots, FiringTickTestsTheFirstPositionButNotTheCannon)
{
    struct Case {
        const char* name;
        // The hit box reaches 400 down from this Top. With 5800 it covers 5800 to 6200 and holds
        // 6100; with 6150 it covers 6150 to 6550 and holds 6250; with 6300 it covers 6300 to 6700
        // and holds neither end.
        double invaderTop;
        bool hitOnFiringTick;
    };
    // The shot lies at 6250 / 6100 after the firing tick; the cannon's top is 6400.
    const Case cases[] = {
        { "box holding the upper end 6100", 5800, true },
        { "box holding the lower end 6250 but not the upper", 6150, true },
        { "box holding only the cannon's top 6400", 6300, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        destroyAllBut(4, 3);
        // Only Top needs setting, because column 3 already stands over the starting cannon's
        // centre, x 5610.
        form1->Im(4, 3).Top = c.invaderTop;
        press("m");
        tick1();
        EXPECT_EQ(form1->OK(4, 3), !c.hitOnFiringTick);
        EXPECT_EQ(form1->TA, !c.hitOnFiringTick);
    }
}

// One placement of a shot against one target. Either end inside the open box is enough: with dy1
// 549 the upper end is at 399 and hits, with 550 it is at 400, on the edge, and misses. With dy1
// 400 the lower end is on the edge, but the upper end at 250 hits.
struct BoxCase {
    const char* name;
    int row; // 0: the bonus ship
    double dx; // shot x minus the target's Left
    double dy1; // the shot's lower end minus the target's Top, after the step
    bool hit;
};

// The box is open, 600 × 400 from the target's Left and Top, whatever the sprite's size. The shot
// is 150 long: its upper end is 150 above dy1.
constexpr BoxCase kBoxes[] = {
    { "row 1, centre", 1, 300, 200, true },
    { "row 1, x at Left", 1, 0, 200, false },
    { "row 1, x just right of Left", 1, 1, 200, true },
    { "row 1, x just left of Left + 600", 1, 599, 200, true },
    { "row 1, x at Left + 600", 1, 600, 200, false },
    { "row 1, lower end at Top, upper end above", 1, 300, 0, false },
    { "row 1, lower end just below Top", 1, 300, 1, true },
    { "row 1, lower end at Top + 400, upper end inside", 1, 300, 400, true },
    { "row 1, upper end at Top + 400, lower end below", 1, 300, 550, false },
    { "row 1, upper end just above Top + 400", 1, 300, 549, true },
    { "row 3 (585 wide), x at Left + 600", 3, 600, 200, false },
    { "row 4 (405 wide), 194 right of the sprite", 4, 599, 200, true },
    { "row 4 (405 wide), x at Left + 600", 4, 600, 200, false },
    { "row 4 (405 wide), x at Left", 4, 0, 200, false },
    { "bonus ship, centre", 0, 300, 200, true },
    { "bonus ship, beyond its picture (720 wide) but at Left + 600", 0, 600, 200, false },
    { "bonus ship, lower end at Top", 0, 300, 0, false },
};

TEST_F(PlayerShots, HitBoxIsOpenAndSixHundredWide)
{
    constexpr int kColumn = 3;
    for (const auto& box : kBoxes) {
        SCOPED_TRACE(box.name);
        startGame(1);
        // The target alone in play, so that no other box can catch the shot (row 0: no invader).
        destroyAllBut(box.row, kColumn);
        gui::Picture& target = box.row == 0 ? form1->ImBonus : form1->Im(box.row, kColumn);
        // The bonus ship is put at a known spot on the field first, since the shot is placed
        // relative to it.
        if (box.row == 0) {
            target.Left = 5000;
            target.Top = 450;
        }
        // Copied before the tick, because a hit moves the bonus ship and the checks below need the
        // place where it was.
        const double left = target.Left;
        const double top = target.Top;
        flyingShotBefore(form1->Line1, form1->TA, left + box.dx, top + box.dy1);

        tick1();

        if (box.hit) {
            EXPECT_FALSE(form1->TA);
            // A hit collapses the line to the single point 1, 1, whereas a missed shot keeps its
            // last position above the top.
            expectPlacedLine(form1->Line1, 1, 1, 1, 1);
            EXPECT_EQ(program().SCORE1, box.row == 0 ? 50 : kRowPoints[box.row]);
        } else {
            EXPECT_TRUE(form1->TA);
            EXPECT_EQ(form1->Line1.Y1.get(), top + box.dy1);
            EXPECT_EQ(program().SCORE1, 0);
        }
        if (box.row == 0) {
            if (box.hit) {
                expectPlaced(target, 350, -500, 10000, 720);
            } else {
                // A miss must leave the ship exactly where it was put, so tick1 itself may not
                // move it either.
                EXPECT_EQ(target.Left.get(), left);
                EXPECT_EQ(target.Top.get(), top);
            }
        } else {
            EXPECT_EQ(form1->OK(box.row, kColumn), !box.hit);
            EXPECT_EQ(target.Visible.get(), !box.hit);
        }
    }
}

// One hit by either player; points is what the row is worth, added to the shooter's score alone.
struct HitCase {
    int player;
    int row;
    int column;
    std::int16_t points;
};

constexpr HitCase kHits[] = {
    { 1, 1, 1, 30 },
    { 1, 2, 5, 25 },
    { 1, 3, 2, 20 },
    { 1, 4, 4, 10 },
    { 2, 1, 3, 30 },
    { 2, 4, 5, 10 },
};

TEST_F(PlayerShots, HitDestroysTheInvaderEndsTheShotScoresByRowAndSpeedsUpTheMarch)
{
    for (const auto& hit : kHits) {
        SCOPED_TRACE("player " + std::to_string(hit.player) + " hits Im" + std::to_string(hit.row)
            + std::to_string(hit.column));
        startGame(2);
        const vormex::PlayerRole& role = hit.player == 1 ? form1->player1 : form1->player2;
        const vormex::PlayerRole& other = hit.player == 1 ? form1->player2 : form1->player1;
        // A march clock already sped up by earlier hits.
        form1->Timer2.Interval = 300;
        // The two scores start unequal and above zero, so that a score overwritten instead of
        // added to, or credited to the wrong player, shows.
        program().SCORE1 = 100;
        program().SCORE2 = 200;
        const std::int16_t before = role.score;
        const std::int16_t otherBefore = other.score;
        gui::Picture& target = form1->Im(hit.row, hit.column);
        flyingShotBefore(role.line, role.shotActive, target.Left + 300, target.Top + 200);

        tick1();

        EXPECT_FALSE(target.Visible);
        EXPECT_FALSE(form1->OK(hit.row, hit.column));
        EXPECT_FALSE(role.shotActive);
        expectPlacedLine(role.line, 1, 1, 1, 1);
        // A hit takes 20 ms off the current interval, 300 - 20, whatever it was before.
        EXPECT_EQ(form1->Timer2.Interval.get(), 280);
        EXPECT_EQ(role.score, before + hit.points);
        EXPECT_EQ(other.score, otherBefore);
        // The same tick writes the new score into the player's label.
        EXPECT_EQ((hit.player == 1 ? form1->lblS1 : form1->lblS2).Caption.get(), std::to_string(role.score));
        // One hit costs one invader: the other cells must still be alive and visible.
        for (int r = 1; r <= vormex::kRows; ++r) {
            for (int c = 1; c <= vormex::kColumns; ++c) {
                if (r != hit.row || c != hit.column) {
                    EXPECT_TRUE(form1->OK(r, c));
                    EXPECT_TRUE(form1->Im(r, c).Visible);
                }
            }
        }
    }
}

TEST_F(PlayerShots, ShotAcrossTwoRowsDestroysOnlyTheUpperRowsInvader)
{
    startGame(1);
    // Lower end 1520 in Im23's box (1500 to 1900), upper end 1370 in Im13's (1000 to 1400).
    flyingShotBefore(form1->Line1, form1->TA, 5700, 1520);
    tick1();
    EXPECT_FALSE(form1->OK(1, 3));
    EXPECT_FALSE(form1->Im(1, 3).Visible);
    EXPECT_TRUE(form1->OK(2, 3));
    EXPECT_TRUE(form1->Im(2, 3).Visible);
    EXPECT_EQ(program().SCORE1, 30);
    // 420 - 20: the march is sped up for one kill, not for the two boxes touched.
    EXPECT_EQ(form1->Timer2.Interval.get(), 400);
}

TEST_F(PlayerShots, WhenBothPlayersReachOneInvaderOnlyPlayerOneScores)
{
    startGame(2);
    gui::Picture& target = form1->Im(2, 2);
    // Each of the two shots would hit on its own, so the result depends on which is tested first.
    // Player 1's must be, and the invader must be dead by the time player 2's is tested.
    flyingShotBefore(form1->Line1, form1->TA, target.Left + 200, target.Top + 300);
    flyingShotBefore(form1->Line2, form1->TA1, target.Left + 400, target.Top + 100);

    tick1();

    EXPECT_FALSE(form1->OK(2, 2));
    EXPECT_EQ(program().SCORE1, 25);
    EXPECT_EQ(program().SCORE2, 0);
    EXPECT_FALSE(form1->TA);
    // Player 2's shot found the invader dead and flies on through it.
    EXPECT_TRUE(form1->TA1);
    expectPlacedLine(form1->Line2, target.Left + 400, target.Left + 400, target.Top + 100, target.Top - 50);
    EXPECT_EQ(form1->Timer2.Interval.get(), 400);
}

TEST_F(PlayerShots, ShotsPassThroughDestroyedInvaders)
{
    startGame(1);
    destroyInvader(4, 3);
    gui::Picture& dead = form1->Im(4, 3);
    flyingShotBefore(form1->Line1, form1->TA, dead.Left + 300, dead.Top + 200);
    tick1();
    EXPECT_TRUE(form1->TA);
    EXPECT_EQ(program().SCORE1, 0);
    // Still the starting interval: neither destroyInvader nor a shot through a dead invader speeds
    // up the march.
    EXPECT_EQ(form1->Timer2.Interval.get(), 420);
}

// Twenty real shots from the cannon, column by column, each hitting the lowest live invader.
TEST_F(PlayerShots, TwentyHitsBringTheMarchClockDownToTwentyMilliseconds)
{
    startGame(1);
    // Cannon Lefts whose centres lie inside every row's box of columns 1 to 5.
    const char* const moves[] = { "44444444444444", "66666666", "66666666", "66666666", "66666666" };
    int hits = 0;
    for (int column = 1; column <= vormex::kColumns; ++column) {
        // The moves are relative to where the previous column left the cannon. Fourteen steps left
        // bring the centre from 5610 to 3510, then eight steps right add 1200 for each column:
        // 4710, 5910, 7110 and 8310.
        press(moves[column - 1]);
        // From the bottom row upwards, because the lowest live invader of a column shields those
        // above it.
        for (int row = vormex::kRows; row >= 1; --row) {
            SCOPED_TRACE("Im" + std::to_string(row) + std::to_string(column));
            press("m");
            int ticks = 0;
            // The shot leaves on the first tick, so TA is read only after a tick. The count stops
            // the loop after 43 ticks, the length of a flight that hits nothing.
            do
                tick1();
            while (form1->TA && ++ticks < 43);
            EXPECT_FALSE(form1->OK(row, column));
            ++hits;
            EXPECT_EQ(form1->Timer2.Interval.get(), 420 - 20 * hits);
        }
    }
    EXPECT_EQ(form1->Timer2.Interval.get(), 20);
    EXPECT_EQ(program().SCORE1, 5 * (30 + 25 + 20 + 10));
    EXPECT_EQ(form1->lblS1.Caption.get(), "425");
}

TEST_F(PlayerShots, ShotInFlightFliesOnIntoTheNextLevel)
{
    startGame(2);
    destroyAllBut(1, 1);
    gui::Picture& last = form1->Im(1, 1);
    // Player 2's shot climbs at x 9000, clear of every box; player 1's hits the last invader.
    flyingShotBefore(form1->Line2, form1->TA1, 9000, 3000);
    flyingShotBefore(form1->Line1, form1->TA, last.Left + 300, last.Top + 200);
    tick1();
    ASSERT_FALSE(form1->OK(1, 1));
    ASSERT_TRUE(form1->TA1);

    // The kill alone does not change the level; the next march tick finds the formation empty and
    // starts level 2.
    tick2();

    ASSERT_TRUE(gameWindowOpen());
    EXPECT_EQ(form1->NIVEAU, 2);
    EXPECT_TRUE(form1->TA1);
    EXPECT_FALSE(form1->T1);
    // The position that tick1 left, lower end 3000 and upper end 2850: the change of level neither
    // moves nor ends the shot.
    expectPlacedLine(form1->Line2, 9000, 9000, 3000, 2850);
    EXPECT_EQ(program().SCORE1, 30);
    tick1();
    expectPlacedLine(form1->Line2, 9000, 9000, 2850, 2700);
    EXPECT_TRUE(form1->TA1);
}

// Random cannon moves and shots with the march running: at every moment an invader's alive flag
// and its visibility agree, and every kill is paid for in points and in march speed.
TEST_F(PlayerShots, AliveGridAndVisibilityAgreeAfterRandomHits)
{
    for (const std::uint64_t seed : { 3u, 17u, 2024u }) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        startGame(2, seed);
        // The same seed feeds the game and the choice of keys, so a failing run can be repeated
        // from the seed in the trace.
        std::mt19937 random(seed);
        const std::string keys = "46mMazn";
        // The totals below hold for level 1 only, as the score carries over into the next level.
        // The window is asked about first, because form1 may be read only while it is open.
        for (int step = 0; step < 3000 && gameWindowOpen() && form1->NIVEAU == 1; ++step) {
            press(std::string(1, keys[random() % keys.size()]));
            tick1();
            if (step % 7 == 0)
                tick2();
            // Either tick may have closed the window or changed the level, so both are asked again
            // before the grid is read.
            if (!gameWindowOpen() || form1->NIVEAU != 1)
                break;
            int dead = 0;
            int points = 0;
            for (int r = 1; r <= vormex::kRows; ++r) {
                for (int c = 1; c <= vormex::kColumns; ++c) {
                    ASSERT_EQ(form1->OK(r, c), form1->Im(r, c).Visible.get()) << "Im" << r << c << " at step " << step;
                    if (!form1->OK(r, c)) {
                        ++dead;
                        points += kRowPoints[r];
                    }
                }
            }
            ASSERT_EQ(form1->Timer2.Interval.get(), 420 - 20 * dead);
            // Only invaders are counted in points, so this also requires that no shot has hit the
            // bonus ship, whose 50 would make the sum too large.
            ASSERT_EQ(program().SCORE1 + program().SCORE2, points);
        }
    }
}

} // namespace
