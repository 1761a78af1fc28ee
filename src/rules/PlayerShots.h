#pragma once

#include "gui/Element.h"
#include "rules/StrictlyBetween.h"
#include "state/Roles.h"

namespace vormex {

class GameWindow;

// One shot step of one player, on every Timer1 tick: fires a waiting request, then moves the shot
// up 150 twips and tests it.
void TIR(GameWindow& form1, PlayerRole& player);
// The hit test of one flying shot against the twenty invaders, then the bonus ship; scores.
void TOUCHE(GameWindow& form1, PlayerRole& player);
// The destruction of one invader by the shot on `line`.
void BOUM(bool& alive, gui::Picture& sprite, bool& shotActive, gui::LineSegment& line, gui::Tick& marchClock);

// The open box Left < x < Left + 600, Top < y < Top + 400 around a target's current position,
// whatever the sprite's size; a shot is inside when its x and either end are. Inline: each
// Timer1 tick tests both shots against the twenty invaders.
inline bool shotInHitBox(const gui::LineSegment& line, const gui::BoxElement& target)
{
    constexpr double kHitBoxWidth = 600;
    constexpr double kHitBoxHeight = 400;
    const double left = target.Left;
    const double top = target.Top;
    return strictlyBetween(line.X1, left, left + kHitBoxWidth)
        && (strictlyBetween(line.Y1, top, top + kHitBoxHeight) || strictlyBetween(line.Y2, top, top + kHitBoxHeight));
}

} // namespace vormex
