#pragma once

#include "gui/headless/HeadlessPlatform.h"
#include "playfield/GameWindow.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

// A player at the keyboard: every 20 ms each cannon moves towards the live invader nearest
// above it, lowest row first, and fires when its shot is free. Its own seeded dice make it
// hesitate and waver now and then, so that some games are won and others lost.
class BotPlayer {
public:
    explicit BotPlayer(std::uint64_t seed)
        : dice_(seed)
        , dodgeSkill_(3 + roll(40))
    {
    }

    // The keys one player types in one 20 ms step.
    std::string keysFor(const vormex::GameWindow& form1, const gui::FilledRectangle& cannon, bool shotFree,
        const char left[2], const char right[2], char fire)
    {
        std::string keys;
        const double x = cannon.Left + cannon.Width / 2;
        double best = 1e9;
        for (int row = vormex::kRows; row >= 1 && best == 1e9; --row) {
            for (int column = 1; column <= vormex::kColumns; ++column) {
                if (!form1.OK(row, column))
                    continue;
                // The middle of the 600-twip hit box where the march will have taken it by the
                // time a shot gets there.
                const gui::Picture& invader = form1.Im(row, column);
                const double flightMs = 20 * std::max(0.0, (cannon.Top - invader.Top - 200) / 150);
                const double steps = std::floor(flightMs / std::max(20, int(form1.Timer2.Interval)));
                const double drift = form1.GAUCHE ? -300 * steps : form1.DROITE ? 300 * steps : 0;
                const double target = invader.Left + drift + 300;
                if (std::abs(target - x) < std::abs(best - x))
                    best = target;
            }
        }
        // Enemy shots that come down close: the cannon keeps away from under them (it is hit when
        // a shot's x is less than 110 from its centre), if the bot sees them this time.
        const bool watchful = roll(dodgeSkill_) != 0;
        auto danger = [&form1, &cannon, watchful](double centre) {
            for (const auto* shot : { &form1.Line3, &form1.Line4 }) {
                if (watchful && shot->Y1 > 4300 && shot->Y1 < cannon.Top + 400 && std::abs(shot->X1 - centre) < 200)
                    return shot->X1 - centre > 0 ? -1 : 1;
            }
            return 0;
        };
        const int presses = roll(10) == 0 ? 0 : 1 + roll(3);
        double aim = x;
        for (int i = 0; i < presses; ++i) {
            int direction = danger(aim);
            if (direction == 0 && best != 1e9 && std::abs(best - aim) > 150)
                direction = best > aim ? 1 : -1;
            if (direction == 0 || (danger(aim) == 0 && danger(aim + 150 * direction) != 0))
                break;
            keys += direction > 0 ? right[roll(2)] : left[roll(2)];
            aim += 150 * direction;
        }
        if (shotFree && (std::abs(best - aim) < 250 || roll(8) == 0))
            keys += fire;
        return keys;
    }

    void play(gui::headless::HeadlessPlatform& platform, vormex::GameWindow& form1)
    {
        std::string keys = keysFor(form1, form1.Shape2, !form1.TA, "44", "66", roll(2) ? 'm' : 'M');
        if (form1.program.JOUEUR == 2)
            keys += keysFor(form1, form1.Shape5, !form1.TA1, "aA", "zZ", roll(2) ? 'n' : 'N');
        platform.type(form1, keys);
    }

private:
    int roll(int sides) { return int(dice_() % std::uint64_t(sides)); }

    std::mt19937_64 dice_;
    // How often, one time out of this, the bot sees an enemy shot coming.
    int dodgeSkill_;
};
