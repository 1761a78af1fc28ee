/*
 * Launches the bonus ship by repeated draws, marches it across the playfield, shoots at it and
 * changes the level under it, reading back the picture's place and the flags DBONUS and BONUS
 * after each move. DBONUS is true from the launch until the ship is parked; BONUS turns true at
 * the first march step and stays so until the level changes. A launch needs both false, which is
 * what limits a level to one ship. Most tests call the rule functions directly, so no timer
 * interferes; two let the platform's time run to see the ticks in their order. Each case begins
 * with startGame, which gives it fresh flags and scores.
 */
#include "GameFixture.h"

#include "playfield/Place.h"
#include "rules/BonusShip.h"
#include "rules/PlayerShots.h"

#include <cmath>
#include <string>

namespace {

class BonusShip : public GameFixture {
protected:
    // One fire tick's draw, as the tick makes it: re-seeded first.
    void drawOnce()
    {
        platform->random().reseedFromClock();
        vormex::bonusShipLaunchTest(*form1);
    }
    // Draws until the ship is launched; false if it never is in `draws` draws.
    bool drawUntilLaunched(int draws = 20000)
    {
        // DBONUS is tested before every draw, so the loop stops at the launching draw and a ship
        // already under way costs none. At one launch in 240 draws, 20000 draws without one have a
        // chance of about e^-83.
        for (int i = 0; i < draws && !form1->DBONUS; ++i)
            drawOnce();
        return form1->DBONUS;
    }
};

struct FlagsCase {
    const char* name;
    bool bonus;
    bool dbonus;
};

// Goes through all four combinations of the two flags; only the first may launch.
TEST_F(BonusShip, LaunchNeedsBothFlagsFalse)
{
    const FlagsCase cases[] = {
        { "ready", false, false },
        { "crossing, before its first step", false, true },
        { "crossing or hit", true, true },
        { "spent", true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        form1->BONUS = c.bonus;
        form1->DBONUS = c.dbonus;
        // Left 6000 is neither the launch place (11200) nor the parked place (2), so any change of
        // Left ends the draws below and shows that the rule moved the ship.
        vormex::PLACE(form1->ImBonus, 350, 6000, 450, 735);
        // 5000 draws give about 21 draws of 5.
        for (int i = 0; i < 5000 && form1->ImBonus.Left == 6000; ++i)
            drawOnce();
        // The ready case leaves the loop early, at its launch. The other three use up all 5000
        // draws, and both the ship and the flags must be as they were set.
        if (!c.bonus && !c.dbonus) {
            expectPlaced(form1->ImBonus, 350, 11200, 450, 735);
            EXPECT_TRUE(form1->DBONUS);
            EXPECT_FALSE(form1->BONUS);
        } else {
            expectPlaced(form1->ImBonus, 350, 6000, 450, 735);
            EXPECT_EQ(form1->BONUS, c.bonus);
            EXPECT_EQ(form1->DBONUS, c.dbonus);
        }
    }
}

// launchesPerDraw is interval / 12000: 50 ms gives 1/240, 100 ms gives 1/120 and 30 ms gives
// 1/400.
struct RateCase {
    const char* name;
    int interval;
    double launchesPerDraw;
};

TEST_F(BonusShip, LaunchProbabilityFollowsTheFireClocksInterval)
{
    // n = Int((12000 / I) x r + 1) is 5 exactly when (12000 / I) x r lies in [4, 5): one draw in
    // 12000 / I. Each draw is previewed on a copy of the generator to check that rule draw by draw;
    // the launch count is held to five standard deviations of the binomial count.
    const RateCase cases[] = {
        { "50 ms, as every level sets it", 50, 1.0 / 240 },
        { "100 ms", 100, 1.0 / 120 },
        { "30 ms", 30, 1.0 / 400 },
    };
    // Enough draws for 1000, 2000 and 600 expected launches. For 50 ms sigma is about 31.6, so the
    // count may be off by about 158.
    const int draws = 240000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1, 3);
        form1->Timer3.Interval = c.interval;
        int launches = 0;
        int ruleBroken = 0;
        for (int i = 0; i < draws; ++i) {
            platform->random().reseedFromClock();
            // The copy has to be taken after the reseed and before the launch test: then both draw
            // the same number, and the preview takes none from the platform's generator.
            gui::RandomSource preview = platform->random();
            // With 50 ms the factor is 240: a draw of 0.018 gives 4.32, inside [4, 5), so this
            // draw must launch.
            const double scaled = 12000.0 / c.interval * double(preview.next());
            vormex::bonusShipLaunchTest(*form1);
            ruleBroken += form1->DBONUS != (scaled >= 4 && scaled < 5);
            if (form1->DBONUS) {
                ++launches;
                // Cleared so that the next draw can launch again. BONUS needs no reset, as no
                // march step runs here.
                form1->DBONUS = false;
            }
        }
        EXPECT_EQ(ruleBroken, 0);
        const double expected = draws * c.launchesPerDraw;
        const double sigma = std::sqrt(draws * c.launchesPerDraw * (1 - c.launchesPerDraw));
        EXPECT_NEAR(launches, expected, 5 * sigma);
    }
}

TEST_F(BonusShip, CrossesInThirtyOneMarchStepsThenIsSpent)
{
    startGame(1);
    ASSERT_TRUE(drawUntilLaunched());
    expectPlaced(form1->ImBonus, 350, 11200, 450, 735);
    EXPECT_FALSE(form1->BONUS);

    for (int step = 1; step <= 30; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        vormex::bonusShipStep(*form1);
        expectPlaced(form1->ImBonus, 350, 11200 - 400 * step, 450, 735);
        // The march places are multiples of 400, so the ship goes from -800 to -1200 without
        // standing on -1000. An exit test for equality with -1000 would miss it.
        EXPECT_NE(form1->ImBonus.Left.get(), -1000);
        EXPECT_TRUE(form1->DBONUS);
        EXPECT_TRUE(form1->BONUS);
    }
    ASSERT_EQ(form1->ImBonus.Left.get(), -800);
    vormex::bonusShipStep(*form1); // to -1200, parked at once
    expectPlaced(form1->ImBonus, 2, 2, 2, 2);
    EXPECT_FALSE(form1->DBONUS);
    EXPECT_TRUE(form1->BONUS);

    // With DBONUS false a step must leave the parked ship alone, not march it on from 2.
    vormex::bonusShipStep(*form1);
    expectPlaced(form1->ImBonus, 2, 2, 2, 2);

    // No second ship in this level.
    for (int i = 0; i < 5000; ++i)
        drawOnce();
    expectPlaced(form1->ImBonus, 2, 2, 2, 2);
    EXPECT_FALSE(form1->DBONUS);
}

TEST_F(BonusShip, StaysAtTheRightEdgeUntilTheNextMarchStep)
{
    startGame(1);
    // Lives to spare: the run must last until a draw of 5, whatever the enemy shots do.
    program().VIE = 1000;
    // The time limit allows 2400 fire ticks of 50 ms, about ten expected launches; it also keeps
    // the loop from running for ever if the ship doesn't come.
    while (!form1->DBONUS && gameWindowOpen() && platform->now() < 120000)
        platform->advance(50);
    ASSERT_TRUE(form1->DBONUS);
    const double launchedAt = platform->now();
    // Nothing destroyed: the march ticks fall on every multiple of 420 ms.
    // A march tick due at the launch's own moment ran first.
    const double nextMarch = (std::floor(launchedAt / 420) + 1) * 420;
    platform->advance(nextMarch - 1 - launchedAt);
    expectPlaced(form1->ImBonus, 350, 11200, 450, 735);
    platform->advance(1);
    expectPlaced(form1->ImBonus, 350, 10800, 450, 735);
    EXPECT_TRUE(form1->BONUS);
}

struct ShipHitCase {
    const char* name;
    int stepsBeforeHit;
    int shooter;
};

// A hit doesn't park the ship at once: it drops it to Left -500, Top 10000, out of the playfield,
// and the ordinary march steps carry it to its exit.
TEST_F(BonusShip, HitAtAnyPointParksTheShipAndScoresFifty)
{
    const ShipHitCase cases[] = {
        { "player 1, just launched", 0, 1 },
        { "player 1, after one step", 1, 1 },
        { "player 2, half way", 15, 2 },
        { "player 1, at -800 before its exit step", 30, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(2);
        ASSERT_TRUE(drawUntilLaunched());
        for (int step = 0; step < c.stepsBeforeHit; ++step)
            vormex::bonusShipStep(*form1);
        program().SCORE1 = 100;
        program().SCORE2 = 200;
        form1->Timer2.Interval = 340;
        vormex::PlayerRole& shooter = c.shooter == 1 ? form1->player1 : form1->player2;
        // 300 is inside the ship's width of 735, and the line's ends at 700 and 550 are between
        // its top at 450 and its bottom at 800.
        const double x = form1->ImBonus.Left + 300;
        shooter.shotActive = true;
        vormex::PLACELINE(shooter.line, x, x, 700, 550);

        vormex::TOUCHE(*form1, shooter);
        expectPlaced(form1->ImBonus, 350, -500, 10000, 720);
        EXPECT_EQ(program().SCORE1, c.shooter == 1 ? 150 : 100);
        EXPECT_EQ(program().SCORE2, c.shooter == 2 ? 250 : 200);
        EXPECT_EQ(form1->Timer2.Interval.get(), 340);
        EXPECT_FALSE(shooter.shotActive);
        expectPlacedLine(shooter.line, 1, 1, 1, 1);
        EXPECT_TRUE(form1->DBONUS);
        // BONUS is raised by the march step, not by the hit, so it is still false for a ship hit
        // before its first step.
        EXPECT_EQ(form1->BONUS, c.stepsBeforeHit > 0);

        vormex::bonusShipStep(*form1);
        expectPlaced(form1->ImBonus, 350, -900, 10000, 720);
        EXPECT_TRUE(form1->DBONUS);
        // From -900 this step reaches -1300, past the exit, and parks the ship. BONUS is true by
        // now in every case, so a ship hit right after its launch also uses up the level's launch.
        vormex::bonusShipStep(*form1);
        expectPlaced(form1->ImBonus, 2, 2, 2, 2);
        EXPECT_FALSE(form1->DBONUS);
        EXPECT_TRUE(form1->BONUS);
        EXPECT_EQ(program().SCORE1, c.shooter == 1 ? 150 : 100);
        EXPECT_EQ(program().SCORE2, c.shooter == 2 ? 250 : 200);
    }
}

struct SameTickCase {
    const char* name;
    bool invaderAlive;
};

TEST_F(BonusShip, ShotThatDestroysAnInvaderCannotHitTheShipInTheSameTick)
{
    const SameTickCase cases[] = {
        { "Im11 alive: it takes the shot", true },
        { "Im11 already destroyed: the ship takes the shot", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        ASSERT_TRUE(drawUntilLaunched());
        // Im11 brought up against the ship's box: the shot's lower end is in the invader's box,
        // its upper end in the ship's.
        form1->ImBonus.Left = 3000;
        // The ship now covers 3000 to 3735 across and 450 to 800 down, so the invader's top
        // touches its bottom edge. The line at 3300, from 900 up to 750, reaches into both.
        form1->Im(1, 1).Top = 800;
        if (!c.invaderAlive)
            destroyInvader(1, 1);
        form1->TA = true;
        vormex::PLACELINE(form1->Line1, 3300, 3300, 900, 750);

        vormex::TOUCHE(*form1, form1->player1);
        EXPECT_FALSE(form1->TA);
        if (c.invaderAlive) {
            // The score must be 30 and not 80: one shot pays for one target.
            EXPECT_FALSE(form1->OK(1, 1));
            EXPECT_EQ(program().SCORE1, 30);
            expectPlaced(form1->ImBonus, 350, 3000, 450, 735);
        } else {
            EXPECT_EQ(program().SCORE1, 50);
            expectPlaced(form1->ImBonus, 350, -500, 10000, 720);
        }
    }
}

TEST_F(BonusShip, LevelChangeDuringACrossingParksItAndAllowsANewShip)
{
    startGame(1);
    ASSERT_TRUE(drawUntilLaunched());
    // The draws took no platform time, so the march ticks at 420, 840 and 1260 ms all fall in this
    // advance.
    platform->advance(3 * 420);
    ASSERT_EQ(form1->ImBonus.Left.get(), 11200 - 3 * 400);
    ASSERT_TRUE(form1->BONUS);

    // With no invader left, the next march tick changes the level. That must clear both flags;
    // BONUS left true would bar the new level from having a ship.
    leaveAlive({ "00000", "00000", "00000", "00000" });
    platform->advance(420);
    ASSERT_EQ(form1->NIVEAU, 2);
    expectPlaced(form1->ImBonus, 350, 0, 10000, 720);
    EXPECT_FALSE(form1->BONUS);
    EXPECT_FALSE(form1->DBONUS);

    EXPECT_TRUE(drawUntilLaunched());
    expectPlaced(form1->ImBonus, 350, 11200, 450, 735);
}

} // namespace
