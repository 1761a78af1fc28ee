/*
 * Puts enemy shots onto the cannons and checks what a hit costs: one shared life, both cannons
 * sent back to their start, both enemy lines parked at 8500 and a message box. Several tests call
 * the hit test TOUCHE_GENTIL alone; others run the whole shot step TIR_ENNEMI or let platform time
 * pass, to see what follows the box. The order inside a hit matters: life, cannons and lines
 * change before the box opens, and PERDU is set only after it closes. The game window then stays
 * open until the next march tick.
 */
#include "GameFixture.h"

#include "playfield/Place.h"
#include "rules/EnemyFire.h"

#include <string>
#include <vector>

namespace {

// The expected result of one line: Blue is the cannon Shape2, Green is Shape5.
enum class Hit { None, Blue, Green };

class CannonHit : public GameFixture {
protected:
    // The players' own shots somewhere in flight, to see that a cannon hit leaves them alone.
    void placePlayerShots()
    {
        // Places that differ from every parking place used here, so a hit that also cleared the
        // players' lines would show.
        vormex::PLACELINE(form1->Line1, 4010, 4010, 3000, 2850);
        vormex::PLACELINE(form1->Line2, 8020, 8020, 3500, 3350);
    }
    void expectPlayerShotsUntouched()
    {
        expectPlacedLine(form1->Line1, 4010, 4010, 3000, 2850);
        expectPlacedLine(form1->Line2, 8020, 8020, 3500, 3350);
    }
    void expectCannonsAtStart()
    {
        expectPlaced(form1->Shape2, 200, 5500, 6400, 220);
        // Shape5 is placed only for exactly two players. Otherwise it is an empty rectangle at the
        // origin, which no line may hit.
        if (program().JOUEUR == 2)
            expectPlaced(form1->Shape5, 200, 7500, 6400, 220);
        else
            expectPlaced(form1->Shape5, 0, 0, 0, 0);
    }
    void hitCannon(const gui::FilledRectangle& cannon)
    {
        // 110 is half the cannon's width of 220: for the blue cannon at its start x is 5610. The
        // place is read before the call, which moves the cannon.
        const double x = cannon.Left + 110;
        vormex::PLACELINE(form1->Line3, x, x, 6450, 6600);
        vormex::TOUCHE_GENTIL(*form1, form1->Line3);
    }
};

// The line is vertical, with x1 for both ends; y1 and y2 become its Y1 and Y2, and y grows
// downwards.
struct LineCase {
    const char* name;
    int players;
    double x1;
    double y1;
    double y2;
    Hit hit;
};

// The cannons at their start places: blue from 5500 to 5720, green from 7500 to 7720 with two
// players, both with their top at 6400 and 200 high.
TEST_F(CannonHit, LineAgainstTheCannons)
{
    // The cases agree with one rule: x strictly between Left and Left + Width, and either Y1
    // strictly between 6400 and 6600 or Y2 strictly between 6400 and 6800. So 6640 to 6790 hits by
    // Y2 alone and 6599 to 6800 by Y1 alone, but 6600 to 6800 misses.
    const LineCase cases[] = {
        { "blue: lower end inside", 2, 5610, 6450, 6600, Hit::Blue },
        { "blue: on its Left", 2, 5500, 6450, 6600, Hit::None },
        { "blue: just right of its Left", 2, 5500.5, 6450, 6600, Hit::Blue },
        { "blue: on its Left + Width", 2, 5720, 6450, 6600, Hit::None },
        { "blue: just left of its Left + Width", 2, 5719.5, 6450, 6600, Hit::Blue },
        { "blue: upper end on its top", 2, 5610, 6250, 6400, Hit::None },
        { "blue: upper end just below its top", 2, 5610, 6251, 6401, Hit::Blue },
        { "blue: upper end 190 below the cannon", 2, 5610, 6640, 6790, Hit::Blue },
        { "blue: upper end 400 below its top", 2, 5610, 6650, 6800, Hit::None },
        { "blue: lower end on its bottom, upper end 400 below its top", 2, 5610, 6600, 6800, Hit::None },
        { "blue: lower end just above its bottom", 2, 5610, 6599, 6800, Hit::Blue },
        { "blue: well below", 2, 5610, 6900, 7050, Hit::None },
        { "green: X1 = 7500, on its Left", 2, 7500, 6450, 6600, Hit::None },
        { "green: on its Left + Width", 2, 7720, 6450, 6600, Hit::None },
        { "green: centre", 2, 7610, 6450, 6600, Hit::Green },
        { "green: upper end 190 below the cannon", 2, 7610, 6640, 6790, Hit::Green },
        { "one player: where the green cannon would be", 1, 7610, 6450, 6600, Hit::None },
        { "one player: on the empty green cannon at the origin", 1, 0, 0, 0, Hit::None },
        { "one player: next to the empty green cannon", 1, 0.5, -100, 50, Hit::None },
        { "one player: blue centre", 1, 5610, 6450, 6600, Hit::Blue },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(std::int16_t(c.players));
        placePlayerShots();
        // The second enemy line gets a place in mid-air, so that it can be seen to stay on a miss
        // and to be parked on a hit to the other line.
        vormex::PLACELINE(form1->Line4, 2000, 2000, 4000, 4150);
        vormex::PLACELINE(form1->Line3, c.x1, c.x1, c.y1, c.y2);
        vormex::TOUCHE_GENTIL(*form1, form1->Line3);

        // This holds for hits and misses alike, since the cannons haven't left their start. That a
        // hit brings them back is shown by HitPutsBothCannonsBack.
        expectCannonsAtStart();
        expectPlayerShotsUntouched();
        EXPECT_FALSE(program().PERDU);
        // The shot's flags are the step's business, not the hit test's.
        EXPECT_TRUE(form1->TM);
        EXPECT_FALSE(form1->TAM);
        switch (c.hit) {
        case Hit::None:
            EXPECT_EQ(program().VIE, 3);
            EXPECT_TRUE(platform->messages().empty());
            expectPlacedLine(form1->Line3, c.x1, c.x1, c.y1, c.y2);
            expectPlacedLine(form1->Line4, 2000, 2000, 4000, 4150);
            break;
        case Hit::Blue:
        case Hit::Green:
            EXPECT_EQ(program().VIE, 2);
            // The number is the lives left after this hit, joined to the next word without a
            // space.
            EXPECT_EQ(platform->messages(),
                std::vector<std::string> { std::string("Joueur ") + (c.hit == Hit::Blue ? "bleu" : "vert")
                    + " TOUCHE, vous n'avez plus que 2vies" });
            // At 8500 both ends are below the reach of the hit test, so a parked line can't hit
            // even a cannon standing at x 8500.
            expectPlacedLine(form1->Line3, 8500, 8500, 8500, 8500);
            expectPlacedLine(form1->Line4, 8500, 8500, 8500, 8500);
            break;
        }
    }
}

struct MovedCannonsCase {
    const char* name;
    int players;
    bool hitGreen;
};

TEST_F(CannonHit, HitPutsBothCannonsBack)
{
    const MovedCannonsCase cases[] = {
        { "two players, blue hit", 2, false },
        { "two players, green hit", 2, true },
        { "one player, blue hit", 1, false },
        { "no player count chosen, blue hit", 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(std::int16_t(c.players));
        // Both cannons are moved away from their start, so the one that wasn't hit must come back
        // as well.
        form1->Shape2.Left = 1550;
        if (c.players == 2)
            form1->Shape5.Left = 10050;
        placePlayerShots();
        hitCannon(c.hitGreen ? form1->Shape5 : form1->Shape2);
        // Checked first, so that a line that missed is reported as such and not as cannons left in
        // the wrong place.
        ASSERT_EQ(program().VIE, 2);
        expectCannonsAtStart();
        expectPlayerShotsUntouched();
    }
}

TEST_F(CannonHit, OneShotNeverHitsBothCannons)
{
    startGame(2);
    // The green cannon driven onto the blue one: the line is parked by the blue hit before the
    // green test looks at it.
    form1->Shape5.Left = 5500;
    // At x 5610 the line lies over both cannons. Testing green against the old line would take a
    // second life and open a second box.
    hitCannon(form1->Shape2);
    EXPECT_EQ(program().VIE, 2);
    EXPECT_EQ(platform->messages(), std::vector<std::string> { "Joueur bleu TOUCHE, vous n'avez plus que 2vies" });
}

TEST_F(CannonHit, EachHitCostsOneOfTheSharedLives)
{
    struct Step {
        bool green;
        const char* message;
        bool lost;
    };
    const Step steps[] = {
        { false, "Joueur bleu TOUCHE, vous n'avez plus que 2vies", false },
        { true, "Joueur vert TOUCHE, vous n'avez plus que 1vies", false },
        { true, "Joueur vert TOUCHE, vous n'avez plus que 0vies", true },
        { false, "Joueur bleu TOUCHE, vous n'avez plus que -1vies", true },
        { true, "Joueur vert TOUCHE, vous n'avez plus que -2vies", true },
    };
    // One game for all the steps: the lives run from 3 down to -2, and nothing stops the count at
    // 0.
    startGame(2);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        // The line has to be placed anew for each hit, because the one before parked it.
        hitCannon(step.green ? form1->Shape5 : form1->Shape2);
        // Taking back() of an empty list is undefined, so the test ends here if no message came.
        ASSERT_FALSE(platform->messages().empty());
        EXPECT_EQ(platform->messages().back(), step.message);
        // The third hit brings the lives to 0 and sets PERDU; later hits must leave it set.
        EXPECT_EQ(program().PERDU, step.lost);
    }
    EXPECT_EQ(program().VIE, -2);
}

TEST_F(CannonHit, MessageIsShownWithTheCannonsBackAndBothShotsParked)
{
    startGame(2);
    form1->Shape2.Left = 2000;
    form1->Shape5.Left = 9000;
    // The checks in the callback count only if it runs; this flag makes a box that didn't open
    // fail the test.
    bool checked = false;
    // Runs inside hitCannon, while the hit test is still waiting for its box.
    platform->whileMessageBoxOpen = [&](const std::string&) {
        checked = true;
        EXPECT_EQ(program().VIE, 2);
        expectCannonsAtStart();
        expectPlacedLine(form1->Line3, 8500, 8500, 8500, 8500);
        expectPlacedLine(form1->Line4, 8500, 8500, 8500, 8500);
    };
    hitCannon(form1->Shape5);
    EXPECT_TRUE(checked);
}

TEST_F(CannonHit, MessageHoldsTheRestOfTheStepAndEveryTick)
{
    startGame(2);
    // With one life the coming hit reaches 0, so PERDU tells whether the lives check has run yet.
    program().VIE = 1;
    fallingEnemyShot(form1->enemyShot1, 5610, 6450);
    form1->T = true; // player 1's shot leaves at the first 20 ms tick
    // Two ticks of 20 ms, stopping short of the fire tick at 50 ms that brings the hit. The places
    // read next are what the open box must hold still.
    platform->advance(40);
    const double playerShot = form1->Line1.Y1;
    const double formationLeft = form1->Im(1, 1).Left;

    bool open = false;
    platform->whileMessageBoxOpen = [&](const std::string&) {
        open = true;
        // The lives check and the shot's move wait for the box.
        EXPECT_EQ(program().VIE, 0);
        EXPECT_FALSE(program().PERDU);
        expectPlacedLine(form1->Line3, 8500, 8500, 8500, 8500);
        EXPECT_TRUE(form1->TAM);
        // A second of ticks falls due meanwhile: none of them runs.
        platform->advance(1000);
        // Time moved on by a second inside the box, yet both places are still those read at 40 ms.
        EXPECT_EQ(form1->Line1.Y1.get(), playerShot);
        EXPECT_EQ(form1->Im(1, 1).Left.get(), formationLeft);
        expectPlacedLine(form1->Line4, 8500, 8500, 8500, 8500);
        EXPECT_TRUE(gameWindowOpen());
    };
    platform->advance(10); // the fire tick at 50 ms
    ASSERT_TRUE(open);
    // With the box closed the interrupted step finishes: the lives are checked, then the shot ends
    // and its line goes from 8500 to 1.
    EXPECT_TRUE(program().PERDU);
    expectPlacedLine(form1->Line3, 1, 1, 1, 1);
    EXPECT_TRUE(form1->TM);
    // Enemy shot 2 was launched once the box had closed, in the same tick.
    EXPECT_TRUE(form1->TAM1);
    // 2900 is the start height and 150 one step: the shot was launched and moved in the same tick.
    EXPECT_EQ(form1->Line4.Y1.get(), 2900 + 150);
    EXPECT_TRUE(gameWindowOpen());
}

struct OtherShotCase {
    const char* name;
    bool otherFlying;
};

// A hit parks both lines but ends only the shot whose step is running. The other one's flags stay
// as they were until its own step.
TEST_F(CannonHit, ShotThatHitEndsInTheSameStepAndTheOtherAtItsNext)
{
    const OtherShotCase cases[] = {
        { "other shot flying", true },
        { "other shot waiting", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        fallingEnemyShot(form1->enemyShot1, 5610, 6450);
        // The two flags are set opposite to each other, as flying or waiting.
        form1->TM1 = !c.otherFlying;
        form1->TAM1 = c.otherFlying;
        vormex::PLACELINE(form1->Line4, 3000, 3000, 5000, 5150);

        vormex::TIR_ENNEMI(*form1, form1->enemyShot1);
        EXPECT_EQ(program().VIE, 2);
        EXPECT_TRUE(form1->TM);
        EXPECT_FALSE(form1->TAM);
        expectPlacedLine(form1->Line3, 1, 1, 1, 1);
        // Still at 8500, not at 1: the second shot hasn't had its step yet.
        expectPlacedLine(form1->Line4, 8500, 8500, 8500, 8500);

        // A flying shot finds itself far below the field and ends. A waiting one is launched, and
        // its new start replaces the parked place.
        vormex::TIR_ENNEMI(*form1, form1->enemyShot2);
        if (c.otherFlying) {
            EXPECT_TRUE(form1->TM1);
            EXPECT_FALSE(form1->TAM1);
            expectPlacedLine(form1->Line4, 1, 1, 1, 1);
        } else {
            // A fresh start point under the bottom row, moved one step.
            EXPECT_FALSE(form1->TM1);
            EXPECT_TRUE(form1->TAM1);
            EXPECT_EQ(form1->Line4.Y1.get(), 2900 + 150);
        }
        // The parked line passes through a full step here without costing another life.
        EXPECT_EQ(program().VIE, 2);
        EXPECT_EQ(platform->messages().size(), 1u);
    }
}

TEST_F(CannonHit, LastLifeEndsTheGameAtTheNextMarchTick)
{
    startGame(1);
    program().VIE = 1;
    // Enemy shot 1 falls onto the blue cannon at the first fire tick (50 ms); player 1 fires.
    fallingEnemyShot(form1->enemyShot1, 5610, 6450);
    platform->type("m");

    platform->advance(50);
    ASSERT_EQ(platform->messages(), std::vector<std::string> { "Joueur bleu TOUCHE, vous n'avez plus que 0vies" });
    EXPECT_EQ(program().VIE, 0);
    EXPECT_TRUE(program().PERDU);
    const double playerShotAt50 = form1->Line1.Y1;
    const double enemyShot2At50 = form1->Line4.Y1;

    // Now at 200 ms. The game is lost, but the shots must keep moving: the player's upwards, to a
    // smaller Y1, the enemy's downwards.
    platform->advance(150);
    ASSERT_TRUE(gameWindowOpen());
    EXPECT_LT(form1->Line1.Y1.get(), playerShotAt50);
    EXPECT_GT(form1->Line4.Y1.get(), enemyShot2At50);
    // Enemy shot 1 ended at 50 and was launched again at 100.
    EXPECT_TRUE(form1->TAM);
    // Launched at 100 with its first step, then moved at 150 and 200: 2900 + 450 = 3350.
    EXPECT_EQ(form1->Line3.Y1.get(), 2900 + 150 * 3);

    // A further hit before the march tick: the lives go below 0 and the game stays lost.
    fallingEnemyShot(form1->enemyShot2, 5610, 6450);
    // Reaches 250 ms, the next fire tick, where the second enemy shot hits.
    platform->advance(50);
    ASSERT_EQ(platform->messages().size(), 2u);
    EXPECT_EQ(platform->messages().back(), "Joueur bleu TOUCHE, vous n'avez plus que -1vies");
    EXPECT_EQ(program().VIE, -1);
    EXPECT_TRUE(program().PERDU);

    // Stops at 419 ms, one before the march tick at 420. The window must be open until then,
    // whatever the lives are.
    platform->advance(419 - 250);
    EXPECT_TRUE(gameWindowOpen());
    EXPECT_EQ(platform->messages().size(), 2u);
    // The march tick acts on PERDU: it closes the game window, and the last message is "perdu".
    platform->advance(1);
    EXPECT_FALSE(gameWindowOpen());
    EXPECT_EQ(platform->messages().back(), "perdu");
}

} // namespace
