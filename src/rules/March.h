#pragma once

namespace vormex {

class GameWindow;

// The first work of a march tick: from the extremes of the previous tick, at most one of four
// rows changes GAUCHE, DROITE, BAS and DBAS.
void directionControl(GameWindow& form1);
// The formation's lowest live row is below the ground mark: "perdu", and nothing else.
void groundPreCheck(GameWindow& form1);
// One step of the whole formation, dead invaders included, then the bonus ship's step.
void BOUGE(GameWindow& form1);
// Measures the formation again, then ends the game on a defeat or starts the next level.
void LEPLUSA(GameWindow& form1);

} // namespace vormex
