#pragma once

#include "gui/Element.h"
#include "state/Roles.h"

namespace vormex {

class GameWindow;

// One step of one enemy shot, on every fire tick: launches a waiting shot from a random live
// invader of the lowest row that has one, tests it against the cannons, then lets it fall 150.
void TIR_ENNEMI(GameWindow& form1, EnemyShotRole& shot);
// The enemy shot on `line` against the blue cannon, then the green one; a hit costs a life, puts
// the cannons back, parks both enemy shots and says how many lives are left.
void TOUCHE_GENTIL(GameWindow& form1, gui::LineSegment& line);

} // namespace vormex
