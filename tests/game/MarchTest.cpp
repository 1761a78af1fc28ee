#include "GameFixture.h"

#include "playfield/LevelSetup.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct Position {
    double left;
    double top;
};

class March : public GameFixture {
protected:
    // Sets up level `level` as a level advance does, on a freshly loaded game window.
    void startLevel(std::int16_t level)
    {
        startWatchedGame(1);
        form1->NIVEAU = level;
        platform->dispatch([this] { vormex::INITIALISATION(*form1); });
    }

    std::vector<Position> formation() const
    {
        std::vector<Position> positions;
        for (int r = 1; r <= vormex::kRows; ++r) {
            for (int c = 1; c <= vormex::kColumns; ++c)
                positions.push_back({ form1->Im(r, c).Left, form1->Im(r, c).Top });
        }
        return positions;
    }

    // One march tick; says how the formation moved: 'L', 'R', 'D', or '-' when the window closed.
    char step()
    {
        const Position before { form1->Im(1, 1).Left, form1->Im(1, 1).Top };
        char move = '?';
        results->onGameWindowUnloaded = [&] {
            move = '-';
            unloadedFormation = formation();
        };
        tick2();
        results->onGameWindowUnloaded = nullptr;
        if (move == '-')
            return move;
        const Position after { form1->Im(1, 1).Left, form1->Im(1, 1).Top };
        if (after.left == before.left - 300 && after.top == before.top)
            return 'L';
        if (after.left == before.left + 300 && after.top == before.top)
            return 'R';
        if (after.left == before.left && after.top == before.top + 400)
            return 'D';
        return '?';
    }

    // The invaders where the march left them when the game window closed.
    std::vector<Position> unloadedFormation;
};

// The march of a whole formation: ten steps left, one down, then twenty across and one down.
std::vector<char> fullFormationMarch(int steps)
{
    std::vector<char> plan(10, 'L');
    char across = 'R';
    while (int(plan.size()) < steps) {
        plan.push_back('D');
        plan.insert(plan.end(), 20, across);
        across = across == 'R' ? 'L' : 'R';
    }
    plan.resize(steps);
    return plan;
}

TEST_F(March, FullFormationMarchesStepByStepUntilTheNinthStepDownLoses)
{
    startLevel(1);
    const std::vector<Position> start = formation();
    const std::vector<char> plan = fullFormationMarch(400);
    double dx = 0;
    int downs = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const char expected = plan[i];
        if (expected == 'D')
            ++downs;
        if (downs == 9) {
            // Row 4 at 2500 + 9 × 400 = 6100, below the 6000 mark. While "perdu" waits for the
            // player the march clock is held, so no further tick's pre-check says it again.
            platform->whileMessageBoxOpen = [this](const std::string&) { platform->advance(3000); };
            EXPECT_EQ(step(), '-');
            EXPECT_EQ(platform->messages(), std::vector<std::string> { "perdu" });
            EXPECT_FALSE(gameWindowOpen());
            EXPECT_TRUE(results->perduAtUnload);
            EXPECT_FALSE(results->gagneAtUnload);
            EXPECT_EQ(results->victoryLoads, 0);
            EXPECT_EQ(openWindowNames(), std::vector<std::string> { "Form3" });
            return;
        }
        ASSERT_EQ(step(), expected);
        dx += expected == 'L' ? -300 : expected == 'R' ? 300 : 0;
        const std::vector<Position> now = formation();
        for (std::size_t k = 0; k < now.size(); ++k) {
            ASSERT_EQ(now[k].left, start[k].left + dx) << "invader " << k;
            ASSERT_EQ(now[k].top, start[k].top + 400 * downs) << "invader " << k;
        }
        EXPECT_EQ(form1->LPG, form1->Im(4, 1).Left);
        EXPECT_EQ(form1->LPD, form1->Im(4, 5).Left);
        EXPECT_EQ(form1->LPB, form1->Im(4, 5).Top);
        ASSERT_TRUE(platform->messages().empty());
    }
    FAIL() << "the ninth step down did not end the game";
}

struct TurnCase {
    const char* name;
    std::vector<std::pair<int, int>> destroyed;
    bool rightEdge;
    int decidingRow;
    int decidingColumn;
    double turnLeft;
};

// Which sprite decides a turn: in the outermost column with a live invader, the live one lowest
// on screen. Its row's offset fixes where the turn happens.
const TurnCase kTurns[] = {
    { "left, full formation: row 4", {}, false, 4, 1, 98 },
    { "left, Im41 gone: row 3", { { 4, 1 } }, false, 3, 1, 7 },
    { "left, Im41 and Im31 gone: row 2", { { 4, 1 }, { 3, 1 } }, false, 2, 1, 20 },
    { "left, only Im11 left in column 1: row 1", { { 4, 1 }, { 3, 1 }, { 2, 1 } }, false, 1, 1, 20 },
    { "left, column 1 cleared: row 4 of column 2", { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 } }, false, 4, 2, 98 },
    { "left, column 1 cleared, Im42 gone: row 3 of column 2",
        { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 4, 2 } }, false, 3, 2, 7 },
    { "right, full formation: row 4", {}, true, 4, 5, 10898 },
    { "right, Im45 gone: row 3", { { 4, 5 } }, true, 3, 5, 10807 },
    { "right, Im45 and Im35 gone: row 2", { { 4, 5 }, { 3, 5 } }, true, 2, 5, 10820 },
    { "right, only Im15 left in column 5: row 1", { { 4, 5 }, { 3, 5 }, { 2, 5 } }, true, 1, 5, 10820 },
    { "right, column 5 cleared: row 4 of column 4", { { 1, 5 }, { 2, 5 }, { 3, 5 }, { 4, 5 } }, true, 4, 4, 10898 },
    { "right, column 5 cleared, Im44 gone: row 3 of column 4",
        { { 1, 5 }, { 2, 5 }, { 3, 5 }, { 4, 5 }, { 4, 4 } }, true, 3, 4, 10807 },
};

TEST_F(March, FormationTurnsWhereTheDecidingRowMeetsTheEdge)
{
    for (const auto& turn : kTurns) {
        SCOPED_TRACE(turn.name);
        startLevel(1);
        for (const auto& [row, column] : turn.destroyed)
            destroyInvader(row, column);
        // The level setup's extremes hold for the first tick; the kills count from its measurement.
        const int downsBeforeTheTurn = turn.rightEdge ? 1 : 0;
        int downs = 0;
        char last = 'L';
        for (int i = 0; i < 100; ++i) {
            const char move = step();
            ASSERT_NE(move, '?');
            ASSERT_NE(move, '-');
            if (move == 'D') {
                if (downs++ == downsBeforeTheTurn)
                    break;
            } else {
                last = move;
            }
        }
        ASSERT_EQ(downs, downsBeforeTheTurn + 1);
        EXPECT_EQ(last, turn.rightEdge ? 'R' : 'L');
        EXPECT_EQ(form1->Im(turn.decidingRow, turn.decidingColumn).Left.get(), turn.turnLeft);
        EXPECT_EQ(turn.rightEdge ? form1->LPD : form1->LPG, turn.turnLeft);
        EXPECT_EQ(step(), turn.rightEdge ? 'L' : 'R');
    }
}

TEST_F(March, EdgeColumnDyingWhileTheFormationStepsDownLeavesItSteppingDownToTheGround)
{
    startLevel(1);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(step(), 'L');
    // The tenth tick measured Im41 at the edge; column 1 dies before the next tick, which steps
    // down and then measures column 2, far from the edge.
    ASSERT_EQ(form1->LPG, 98);
    for (int row = 1; row <= vormex::kRows; ++row)
        destroyInvader(row, 1);
    ASSERT_EQ(step(), 'D');
    EXPECT_EQ(form1->LPG, 1298);

    // No row of the direction control holds any more: down, 400 a tick, until below 6000.
    const double left = form1->Im(4, 2).Left;
    double lowest = form1->Im(4, 2).Top;
    for (;;) {
        const char move = step();
        if (move == '-')
            break;
        ASSERT_EQ(move, 'D');
        ASSERT_LE(form1->Im(4, 2).Top.get(), 6000);
        ASSERT_EQ(form1->Im(4, 2).Left.get(), left);
        lowest = form1->Im(4, 2).Top;
    }
    // Im42 is the seventeenth sprite in row order.
    const Position im42 = unloadedFormation.at(16);
    EXPECT_EQ(im42.top, lowest + 400);
    EXPECT_GT(im42.top, 6000);
    EXPECT_EQ(im42.left, left);
    EXPECT_EQ(platform->messages(), std::vector<std::string> { "perdu" });
}

struct GroundCase {
    const char* name;
    std::int16_t level;
    bool row4Cleared;
    int losingDown; // the step down that takes the lowest live row below 6000
};

// Row r's Top at level n after d steps down: 1000 + 500 (r - 1) + 500 (n - 1) + 400 d.
constexpr GroundCase kGround[] = {
    { "level 1, row 4 alive: 5700 after eight steps down, 6100 after nine", 1, false, 9 },
    { "level 4, row 4 alive: exactly 6000 after five steps down", 4, false, 6 },
    { "level 5, row 4 cleared: row 3 exactly 6000 after five steps down", 5, true, 6 },
    { "level 6, row 4 alive: 5800 after two steps down", 6, false, 3 },
};

TEST_F(March, FormationBelowTheSixThousandMarkLosesAndAtItDoesNot)
{
    for (const auto& ground : kGround) {
        SCOPED_TRACE(ground.name);
        startLevel(ground.level);
        if (ground.row4Cleared) {
            for (int column = 1; column <= vormex::kColumns; ++column)
                destroyInvader(4, column);
        }
        const int lowestRow = ground.row4Cleared ? 3 : 4;
        const double startTop = form1->Im(lowestRow, 1).Top;
        int downs = 0;
        char move = '?';
        for (int i = 0; i < 400; ++i) {
            move = step();
            ASSERT_NE(move, '-') << "lost after " << downs << " steps down";
            if (move != 'D')
                continue;
            ++downs;
            ASSERT_TRUE(platform->messages().empty()) << "after step down " << downs;
            ASSERT_EQ(form1->LPB, startTop + 400 * downs);
            ASSERT_LE(form1->LPB, 6000);
            ASSERT_FALSE(program().PERDU);
            if (downs == ground.losingDown - 1)
                break;
        }
        ASSERT_EQ(downs, ground.losingDown - 1);
        // On to the next step down, which loses.
        do
            move = step();
        while (move == 'L' || move == 'R');
        EXPECT_EQ(move, '-');
        EXPECT_EQ(unloadedFormation.at((lowestRow - 1) * 5).top, startTop + 400 * ground.losingDown);
        EXPECT_EQ(platform->messages(), std::vector<std::string> { "perdu" });
        EXPECT_TRUE(results->perduAtUnload);
        EXPECT_FALSE(gameWindowOpen());
    }
}

TEST_F(March, GroundPreCheckReadsThePreviousMeasurementAndOnlyShowsTheMessage)
{
    struct Case {
        const char* name;
        std::int16_t lpb;
        bool message;
    };
    const Case cases[] = { { "at the mark", 6000, false }, { "one below the mark", 6001, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startLevel(1);
        form1->LPB = c.lpb;
        double leftWhileShown = 0;
        platform->whileMessageBoxOpen = [&](const std::string&) { leftWhileShown = form1->Im(1, 1).Left; };

        EXPECT_EQ(step(), 'L');

        if (c.message) {
            EXPECT_EQ(platform->messages(), std::vector<std::string> { "perdu" });
            // Shown before the move of the same tick.
            EXPECT_EQ(leftWhileShown, 3020);
        } else {
            EXPECT_TRUE(platform->messages().empty());
        }
        // The tick goes on: it moves, measures the formation as it is and loses nothing.
        EXPECT_EQ(form1->LPB, 2500);
        EXPECT_FALSE(program().PERDU);
        EXPECT_TRUE(gameWindowOpen());
        EXPECT_EQ(results->unloads, 0);
    }
}

TEST_F(March, DefeatSetElsewhereLetsTheNextTickMoveOnceBeforePerdu)
{
    startLevel(1);
    program().PERDU = true;
    double leftWhileShown = 0;
    bool openWhileShown = false;
    platform->whileMessageBoxOpen = [&](const std::string&) {
        leftWhileShown = form1->Im(1, 1).Left;
        openWhileShown = gameWindowOpen();
    };

    EXPECT_EQ(step(), '-');

    EXPECT_EQ(platform->messages(), std::vector<std::string> { "perdu" });
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(leftWhileShown, 2720);
    EXPECT_EQ(unloadedFormation.at(0).left, 2720);
    EXPECT_FALSE(gameWindowOpen());
    EXPECT_EQ(results->unloads, 1);
    EXPECT_TRUE(results->perduAtUnload);
    EXPECT_EQ(results->victoryLoads, 0);
}

TEST_F(March, ClearedFormationAdvancesTheLevelAtTheNextTick)
{
    for (std::int16_t level = 1; level <= 5; ++level) {
        SCOPED_TRACE("from level " + std::to_string(level));
        startLevel(level);
        program().SCORE1 = 321;
        destroyAll();
        form1->Timer2.Interval = 20;
        bool hiddenWhileShown = false;
        platform->whileMessageBoxOpen = [&](const std::string&) { hiddenWhileShown = !form1->Im(2, 2).Visible; };

        tick2();

        ASSERT_TRUE(gameWindowOpen());
        EXPECT_EQ(platform->messages(),
            std::vector<std::string> { "bravo, vous passez au niveau " + std::to_string(level + 1) });
        // The message comes before the new level is set up.
        EXPECT_TRUE(hiddenWhileShown);
        EXPECT_EQ(form1->NIVEAU, level + 1);
        EXPECT_FALSE(program().GAGNE);
        EXPECT_FALSE(program().PERDU);
        EXPECT_EQ(program().SCORE1, 321);
        EXPECT_EQ(form1->Timer2.Interval.get(), 420);
        EXPECT_EQ(form1->LPB, 2500 + 500 * level);
        EXPECT_EQ(form1->Im(1, 1).Top.get(), 1000 + 500 * level);
        EXPECT_EQ(form1->Caption.get(), "Vormex invaders niveau " + std::to_string(level + 1));
        for (int r = 1; r <= vormex::kRows; ++r) {
            for (int c = 1; c <= vormex::kColumns; ++c) {
                EXPECT_TRUE(form1->OK(r, c));
                EXPECT_TRUE(form1->Im(r, c).Visible);
            }
        }
        EXPECT_TRUE(form1->GAUCHE);
        EXPECT_FALSE(form1->DROITE || form1->BAS || form1->DBAS);
        EXPECT_EQ(results->unloads, 0);
        // The next level marches on: one step left from the new start.
        EXPECT_EQ(step(), 'L');
        EXPECT_EQ(form1->Im(1, 1).Left.get(), 2720);
    }
}

TEST_F(March, LastInvaderKilledMidLevelIsNoticedAfterThatTicksMove)
{
    startLevel(1);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(step(), 'L');
    destroyAllBut(3, 4);
    EXPECT_EQ(step(), 'L');
    // With one live invader both side extremes are its Left.
    EXPECT_EQ(form1->LPG, form1->Im(3, 4).Left);
    EXPECT_EQ(form1->LPD, form1->Im(3, 4).Left);
    EXPECT_EQ(form1->LPB, form1->Im(3, 4).Top);
    destroyInvader(3, 4);
    double leftWhileShown = 0;
    platform->whileMessageBoxOpen = [&](const std::string&) { leftWhileShown = form1->Im(1, 1).Left; };
    tick2();
    EXPECT_EQ(leftWhileShown, 3020 - 5 * 300);
    EXPECT_EQ(form1->NIVEAU, 2);
    EXPECT_EQ(form1->Im(1, 1).Left.get(), 3020);
}

} // namespace
