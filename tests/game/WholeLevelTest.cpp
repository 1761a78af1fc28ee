#include "GameFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

class WholeLevel : public GameFixture {
protected:
    // Where player 1 would like to stand: under the lowest live invader of the reachable column
    // nearest the cannon, a little ahead of the march, since the formation moves while the shot
    // climbs. NaN when no column is in reach.
    double aim() const
    {
        const double cannonCentre = form1->Shape2.Left + 110;
        const double direction = form1->GAUCHE ? -1 : form1->DROITE ? 1 : 0;
        double best = std::numeric_limits<double>::quiet_NaN();
        for (int column = 1; column <= vormex::kColumns; ++column) {
            for (int row = vormex::kRows; row >= 1; --row) {
                if (!form1->OK(row, column))
                    continue;
                const gui::Picture& invader = form1->Im(row, column);
                // The shot climbs 150 every 20 ms; the formation steps 300 every march tick.
                const double flightMs = (6400 - invader.Top - 200) / 150 * 20;
                const double lead = direction * 300 * flightMs / form1->Timer2.Interval;
                const double x = invader.Left + 300 + lead;
                // The cannon's centre runs from 1450 + 110 to 10000 + 110.
                if (x >= 1560 && x <= 10110 && !(std::abs(x - cannonCentre) >= std::abs(best - cannonCentre)))
                    best = x;
                break;
            }
        }
        return best;
    }

    // Whether a cannon at `left` stands where a falling enemy shot will soon come down.
    bool threatened(double left) const
    {
        const std::pair<const gui::LineSegment*, bool> shots[] = { { &form1->Line3, form1->TAM },
            { &form1->Line4, form1->TAM1 } };
        for (const auto& [line, falling] : shots) {
            if (falling && line->Y1 >= 3500 && line->Y1 <= 6600 && line->X1 > left - 60 && line->X1 < left + 280)
                return true;
        }
        return false;
    }

    // One 20 ms slice of play: at most one key, then the clock. The player keeps out from under the
    // enemy shots first, then walks towards the aim and fires once there.
    void play()
    {
        const double left = form1->Shape2.Left;
        const double target = aim();
        const double centre = left + 110;
        char wanted = 0;
        if (!std::isnan(target)) {
            if (target - centre >= 75)
                wanted = '6';
            else if (centre - target >= 75)
                wanted = '4';
            else if (!form1->TA)
                wanted = 'm';
        }
        const auto after = [left](char key) {
            if (key == '6' && left < 10000)
                return left + 150;
            if (key == '4' && left > 1500)
                return left - 150;
            return left;
        };
        for (const char key : { wanted, char(0), '6', '4' }) {
            if (!threatened(after(key))) {
                if (key != 0)
                    press(std::string(1, key));
                break;
            }
        }
        platform->advance(20);
    }
};

TEST_F(WholeLevel, ScriptedPlayerClearsTheFirstLevelUnderLiveFire)
{
    startWatchedGame(1, 7);
    int shots = 0;
    bool wasFlying = false;
    int lastDead = 0;
    std::int16_t lastScore = 0;
    for (int slice = 0; slice < 6000 && gameWindowOpen() && form1->NIVEAU == 1; ++slice) {
        play();
        if (!gameWindowOpen() || form1->NIVEAU != 1)
            break;
        if (form1->TA && !wasFlying)
            ++shots;
        wasFlying = form1->TA;
        int dead = 0;
        for (int r = 1; r <= vormex::kRows; ++r) {
            for (int c = 1; c <= vormex::kColumns; ++c) {
                ASSERT_EQ(form1->OK(r, c), form1->Im(r, c).Visible.get()) << "Im" << r << c;
                dead += form1->OK(r, c) ? 0 : 1;
            }
        }
        // Each kill is paid once: by row points, or 50 for a bonus ship caught on the way.
        const int gained = program().SCORE1 - lastScore;
        if (dead != lastDead) {
            ASSERT_EQ(dead, lastDead + 1);
            ASSERT_TRUE(gained == 10 || gained == 20 || gained == 25 || gained == 30) << gained;
        } else {
            ASSERT_TRUE(gained == 0 || gained == 50) << gained;
        }
        ASSERT_EQ(form1->Timer2.Interval.get(), 420 - 20 * dead);
        ASSERT_EQ(form1->lblS1.Caption.get(), std::to_string(program().SCORE1));
        lastDead = dead;
        lastScore = program().SCORE1;
    }

    ASSERT_TRUE(gameWindowOpen()) << "lost after " << shots << " shots and " << lastDead << " kills";
    ASSERT_EQ(form1->NIVEAU, 2);
    EXPECT_EQ(platform->messages().back(), "bravo, vous passez au niveau 2");
    EXPECT_FALSE(program().PERDU);
    EXPECT_GE(lastDead, 19);
    EXPECT_GE(program().SCORE1, 5 * (30 + 25 + 20 + 10));
    EXPECT_EQ((program().SCORE1 - 425) % 50, 0);
    EXPECT_GE(shots, 20);
    EXPECT_EQ(form1->Im(4, 5).Top.get(), 3000);
    EXPECT_EQ(form1->Timer2.Interval.get(), 420);
}

} // namespace
