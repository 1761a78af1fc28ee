/*
 * Turns typed characters into cannon steps and fire flags. The keys come from the header's
 * constants, but the capitals are written out in keyPress, so a changed letter must be changed in
 * both places.
 */
#include "rules/CannonControls.h"

#include "playfield/GameWindow.h"

namespace vormex {

namespace {
    constexpr double kCannonStep = 150;
    // Tested before the step, strictly: a cannon may pass a bound by less than one step.
    constexpr double kRightBound = 10000;
    constexpr double kLeftBound = 1500;

    bool is(std::int16_t code, char lower, char upper) { return code == lower || code == upper; }
}

void keyPress(GameWindow& form1, std::int16_t code)
{
    // From home at 5500, thirty steps reach exactly 10000, where the strict test stops the cannon;
    // leftwards it stops at 1450.
    if (code == kPlayer1Keys.right && form1.Shape2.Left < kRightBound)
        form1.Shape2.Left += kCannonStep;
    if (code == kPlayer1Keys.left && form1.Shape2.Left > kLeftBound)
        form1.Shape2.Left -= kCannonStep;
    // A press while TA is set is dropped, not kept for later.
    if (is(code, kPlayer1Keys.fire, 'M') && !form1.TA)
        form1.T = true;
    if (form1.program.JOUEUR != 2)
        return;
    if (is(code, kPlayer2Keys.right, 'Z') && form1.Shape5.Left < kRightBound)
        form1.Shape5.Left += kCannonStep;
    if (is(code, kPlayer2Keys.left, 'A') && form1.Shape5.Left > kLeftBound)
        form1.Shape5.Left -= kCannonStep;
    if (is(code, kPlayer2Keys.fire, 'N') && !form1.TA1)
        form1.T1 = true;
}

std::vector<gui::Window::PlayerKeys> playerKeys(std::int16_t players)
{
    if (players == 2)
        return { kPlayer1Keys, kPlayer2Keys };
    return { kPlayer1Keys };
}

} // namespace vormex
