#include "GameFixture.h"

#include "playfield/Place.h"
#include "rules/EnemyFire.h"

#include <array>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vormex::EnemyShotRole;
using vormex::kColumns;
using vormex::kRows;

class EnemyFire : public GameFixture {
protected:
    static void makeWaiting(EnemyShotRole& shot)
    {
        shot.ready = true;
        shot.active = false;
    }
    void setRowTop(int row, double top)
    {
        for (int column = 1; column <= kColumns; ++column)
            form1->Im(row, column).Top = top;
    }
    // The column of the row whose sprite is centred on x, 0 when none is.
    int columnCentredOn(int row, double x) const
    {
        for (int column = 1; column <= kColumns; ++column) {
            const gui::Picture& sprite = form1->Im(row, column);
            if (sprite.Left + sprite.Width / 2 == x)
                return column;
        }
        return 0;
    }
    // Launches enemy shot 1 from waiting and returns the column of `row` it was fired from: 0
    // unless it left from that row's bottom edge (the step has already moved it 150 down),
    // vertical and centred on one of the row's sprites.
    int launchFrom(int row)
    {
        makeWaiting(form1->enemyShot1);
        vormex::TIR_ENNEMI(*form1, form1->enemyShot1);
        const gui::Picture& rowStart = form1->Im(row, 1);
        const gui::LineSegment& line = form1->Line3;
        if (line.Y1 != rowStart.Top + rowStart.Height + 150 || line.Y2 != line.Y1 + 150 || line.X2 != line.X1)
            return 0;
        return columnCentredOn(row, line.X1);
    }
    std::string line3() const
    {
        const gui::LineSegment& line = form1->Line3;
        std::ostringstream text;
        text << '(' << line.X1 << ", " << line.Y1 << ")-(" << line.X2 << ", " << line.Y2 << ')';
        return text.str();
    }
};

struct FiringCase {
    const char* name;
    std::array<const char*, kRows> alive;
    int row;
    std::set<int> columns;
};

TEST_F(EnemyFire, OnlyTheLowestRowWithALiveInvaderFires)
{
    const FiringCase cases[] = {
        { "full formation", { "11111", "11111", "11111", "11111" }, 4, { 1, 2, 3, 4, 5 } },
        { "row 4 keeps Im45 alone under a full row 3", { "11111", "11111", "11111", "00001" }, 4, { 5 } },
        { "row 4 keeps Im41 alone under a full row 3", { "11111", "11111", "11111", "10000" }, 4, { 1 } },
        { "row 4 cleared, row 3 keeps columns 1 and 4", { "11111", "11111", "10010", "00000" }, 3, { 1, 4 } },
        { "rows 3 and 4 cleared, row 2 keeps Im22", { "11111", "01000", "00000", "00000" }, 2, { 2 } },
        { "Im15 is the last invader", { "00001", "00000", "00000", "00000" }, 1, { 5 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        leaveAlive(c.alive);
        std::set<int> seen;
        for (int launch = 0; launch < 300; ++launch) {
            const int column = launchFrom(c.row);
            ASSERT_TRUE(c.columns.count(column)) << "launched at " << line3();
            seen.insert(column);
        }
        EXPECT_EQ(seen, c.columns);
    }
}

struct StartCase {
    const char* name;
    int row;
    int column;
    double x;
    double y;
};

TEST_F(EnemyFire, ShotLeavesFromTheShootersCentreAtTheRowsBottomEdge)
{
    // Level 1 places; the half twips of rows 3 and 4 are kept.
    const StartCase cases[] = {
        { "Im13, 560 wide", 1, 3, 5420 + 280, 1400 },
        { "Im24, 560 wide", 2, 4, 6620 + 280, 1900 },
        { "Im31, 585 wide", 3, 1, 3299.5, 2400 },
        { "Im35, 585 wide", 3, 5, 8099.5, 2400 },
        { "Im41, 405 wide", 4, 1, 3300.5, 2900 },
        { "Im43, 405 wide", 4, 3, 5700.5, 2900 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                if (row != c.row || column != c.column)
                    destroyInvader(row, column);
            }
        }
        makeWaiting(form1->enemyShot1);
        vormex::TIR_ENNEMI(*form1, form1->enemyShot1);
        EXPECT_TRUE(form1->TAM);
        EXPECT_FALSE(form1->TM);
        // The first step has already moved the shot one step down.
        expectPlacedLine(form1->Line3, c.x, c.x, c.y + 150, c.y + 300);
    }
}

struct FirstTestCase {
    const char* name;
    double rowBottom;
    bool hitInTheLaunchStep;
};

TEST_F(EnemyFire, StartPointIsTestedAgainstTheCannonsBeforeTheFirstMove)
{
    // The shooter stands right above the blue cannon's centre (5610); the cannon's top is 6400.
    const FirstTestCase cases[] = {
        { "start on the cannon, clear of it after the move", 6550, true },
        { "start just above the cannon, on it after the move", 6250, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        leaveAlive({ "00000", "00000", "00000", "00100" });
        setRowTop(4, c.rowBottom - 400);
        form1->Im(4, 3).Left = 5610 - 202.5;
        makeWaiting(form1->enemyShot1);
        vormex::TIR_ENNEMI(*form1, form1->enemyShot1);
        if (c.hitInTheLaunchStep) {
            EXPECT_EQ(program().VIE, 2);
            EXPECT_EQ(platform->messages().size(), 1u);
        } else {
            EXPECT_EQ(program().VIE, 3);
            EXPECT_TRUE(platform->messages().empty());
            EXPECT_EQ(form1->Line3.Y1.get(), c.rowBottom + 150);
        }
    }
}

struct FallCase {
    const char* name;
    double y1Before;
    bool stillFlying;
};

TEST_F(EnemyFire, ShotEndsOnlyOnceItsUpperEndPassesSevenThousand)
{
    const FallCase cases[] = {
        { "6700 to 6850", 6700, true },
        { "6850 to exactly 7000", 6850, true },
        { "6851 to 7001", 6851, false },
        { "7000 to 7150", 7000, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        // Far from both cannons.
        fallingEnemyShot(form1->enemyShot1, 3000, c.y1Before);
        vormex::TIR_ENNEMI(*form1, form1->enemyShot1);
        if (c.stillFlying) {
            EXPECT_TRUE(form1->TAM);
            EXPECT_FALSE(form1->TM);
            expectPlacedLine(form1->Line3, 3000, 3000, c.y1Before + 150, c.y1Before + 300);
        } else {
            EXPECT_FALSE(form1->TAM);
            EXPECT_TRUE(form1->TM);
            expectPlacedLine(form1->Line3, 1, 1, 1, 1);
        }
    }
}

TEST_F(EnemyFire, EndedShotIsLaunchedAgainAtItsNextStep)
{
    startGame(1);
    fallingEnemyShot(form1->enemyShot1, 3000, 6850);
    vormex::TIR_ENNEMI(*form1, form1->enemyShot1); // to 7000
    vormex::TIR_ENNEMI(*form1, form1->enemyShot1); // past 7000: ends at (1, 1)
    ASSERT_TRUE(form1->TM);
    vormex::TIR_ENNEMI(*form1, form1->enemyShot1);
    EXPECT_TRUE(form1->TAM);
    EXPECT_FALSE(form1->TM);
    EXPECT_EQ(form1->Line3.Y1.get(), 2900 + 150);
    EXPECT_NE(columnCentredOn(4, form1->Line3.X1), 0);
}

TEST_F(EnemyFire, EachShotIsAlwaysEitherWaitingOrFlying)
{
    // A two-player game left to itself: shots launch, end, hit cannons and are parked by hits.
    startGame(2, 5);
    std::map<std::string, std::set<bool>> statesSeen;
    std::string firstFault;
    const auto check = [&](const char* when) {
        const bool sound = form1->TM != form1->TAM && form1->TM1 != form1->TAM1
            && (!form1->TAM || form1->Line3.X2 == form1->Line3.X1) && (!form1->TAM1 || form1->Line4.X2 == form1->Line4.X1);
        if (!sound && firstFault.empty())
            firstFault = std::string(when) + " at " + std::to_string(platform->now()) + " ms";
        statesSeen["shot 1"].insert(form1->TAM);
        statesSeen["shot 2"].insert(form1->TAM1);
    };
    platform->whileMessageBoxOpen = [&](const std::string&) {
        if (gameWindowOpen())
            check("while a message box is open");
    };
    while (gameWindowOpen() && platform->now() < 120000) {
        platform->advance(10);
        if (gameWindowOpen())
            check("between ticks");
    }
    EXPECT_EQ(firstFault, "");
    EXPECT_EQ(statesSeen["shot 1"], (std::set<bool> { false, true }));
    EXPECT_EQ(statesSeen["shot 2"], (std::set<bool> { false, true }));
    // The run has seen cannon hits, with their parking of both shots.
    EXPECT_FALSE(platform->messages().empty());
}

struct EmptyFormationCase {
    const char* name;
    double parkedAt;
};

TEST_F(EnemyFire, WithTheFormationClearedAWaitingShotStaysWaiting)
{
    const EmptyFormationCase cases[] = {
        { "after a shot's end", 1 },
        { "after a level setup or a cannon hit", 8500 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1);
        leaveAlive({ "00000", "00000", "00000", "00000" });
        makeWaiting(form1->enemyShot1);
        vormex::PLACELINE(form1->Line3, c.parkedAt, c.parkedAt, c.parkedAt, c.parkedAt);
        fallingEnemyShot(form1->enemyShot2, 3000, 4000);
        vormex::TIR_ENNEMI(*form1, form1->enemyShot1);
        vormex::TIR_ENNEMI(*form1, form1->enemyShot2);
        EXPECT_TRUE(form1->TM);
        EXPECT_FALSE(form1->TAM);
        expectPlacedLine(form1->Line3, c.parkedAt, c.parkedAt, c.parkedAt, c.parkedAt);
        // A shot already falling goes on falling.
        EXPECT_TRUE(form1->TAM1);
        EXPECT_EQ(form1->Line4.Y1.get(), 4150);
    }
}

TEST_F(EnemyFire, WaitingShotsResumeWithTheNextLevelsFormation)
{
    startGame(1);
    leaveAlive({ "00000", "00000", "00000", "00000" });
    platform->advance(400); // eight fire ticks with nobody to fire
    EXPECT_TRUE(form1->TM);
    EXPECT_TRUE(form1->TM1);
    EXPECT_EQ(form1->Line3.Y1.get(), 8500);
    EXPECT_EQ(form1->Line4.Y1.get(), 8500);

    platform->advance(20); // the march tick at 420 starts level 2
    ASSERT_EQ(form1->NIVEAU, 2);
    platform->advance(30); // the fire tick at 450
    for (const auto* shot : { &form1->Line3, &form1->Line4 }) {
        SCOPED_TRACE(shot->name());
        EXPECT_EQ(shot->Y1.get(), 3400 + 150);
        EXPECT_NE(columnCentredOn(4, shot->X1), 0);
    }
    EXPECT_TRUE(form1->TAM);
    EXPECT_TRUE(form1->TAM1);
}

// Pearson's statistic of observed counts against equal expectations.
double chiSquare(const std::vector<int>& counts)
{
    double total = 0;
    for (int count : counts)
        total += count;
    const double expected = total / double(counts.size());
    double sum = 0;
    for (int count : counts)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

struct UniformCase {
    const char* name;
    const char* bottomRow;
    std::vector<int> columns;
};

TEST_F(EnemyFire, ColumnDrawIsUniformOverTheLiveInvaders)
{
    // Draws from a clock that never moves: every launch is re-seeded from the same instant. The
    // bounds are far beyond chance (p below 1e-5 for these degrees of freedom), far below what a
    // biased or repeating draw gives.
    const UniformCase cases[] = {
        { "all five columns", "11111", { 1, 2, 3, 4, 5 } },
        { "columns 2, 3 and 5", "01101", { 2, 3, 5 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(1, 11);
        leaveAlive({ "11111", "11111", "11111", c.bottomRow });
        std::map<int, int> index;
        for (std::size_t i = 0; i < c.columns.size(); ++i)
            index[c.columns[i]] = int(i);
        const std::size_t k = c.columns.size();
        std::vector<int> single(k, 0);
        std::vector<int> pairs(k * k, 0);
        int previous = -1;
        for (int launch = 0; launch < 50000; ++launch) {
            const int column = launchFrom(4);
            ASSERT_TRUE(index.count(column)) << "launched at " << line3();
            const int i = index[column];
            ++single[i];
            if (previous >= 0)
                ++pairs[previous * k + i];
            previous = i;
        }
        // Each column alone, and each column given the one before: successive draws do not repeat
        // or follow one another.
        EXPECT_LT(chiSquare(single), 30.0);
        EXPECT_LT(chiSquare(pairs), 70.0);
    }
}

} // namespace
