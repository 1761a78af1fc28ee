#pragma once

namespace vormex {

class GameWindow;

// The first work of a fire tick, after the re-seed: one draw, and a launch at the right edge when
// it gives 5 and no ship has flown in this level yet.
void bonusShipLaunchTest(GameWindow& form1);
// The last work of a march step: a ship in play moves 400 twips left, and is parked once past
// the left edge.
void bonusShipStep(GameWindow& form1);

} // namespace vormex
