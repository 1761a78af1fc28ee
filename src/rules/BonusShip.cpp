#include "rules/BonusShip.h"

#include "gui/Platform.h"
#include "playfield/GameWindow.h"
#include "playfield/Place.h"
#include "playfield/Positions.h"

#include <cmath>

namespace vormex {

namespace {
    constexpr double kShipStep = 400;
    constexpr double kExitLeft = -1000;
}

void bonusShipLaunchTest(GameWindow& form1)
{
    const float r = form1.platform().random().next();
    // The division and the product in double precision: at 50 ms, n is spread evenly over 1 to 240.
    const int n = int(std::floor((12000.0 / form1.Timer3.Interval) * double(r) + 1));
    if (n == 5 && !form1.BONUS && !form1.DBONUS) {
        PLACE(form1.ImBonus, kBonusShipEntry);
        form1.DBONUS = true;
    }
}

void bonusShipStep(GameWindow& form1)
{
    if (!form1.DBONUS)
        return;
    form1.ImBonus.Left -= kShipStep;
    if (form1.ImBonus.Left < kExitLeft) {
        form1.DBONUS = false;
        PLACE(form1.ImBonus, kBonusShipFlownOut);
    }
    form1.BONUS = true;
}

} // namespace vormex
