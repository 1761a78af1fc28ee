#pragma once

namespace vormex {

class GameWindow;

// Puts the game window and its elements where level NIVEAU starts: called by the load handler
// and by the level advance. At level 7 it opens the victory window and unloads the game window
// instead.
void INITIALISATION(GameWindow& form1);

} // namespace vormex
