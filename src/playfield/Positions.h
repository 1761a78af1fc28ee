#pragma once

#include "playfield/Place.h"

namespace vormex {

// Where the game window's moving elements are put when they are not moving, in client twips.

// The cannons at home: where every level starts them and where a cannon hit puts them back.
inline constexpr Placement kBlueCannonHome { .height = 200, .left = 5500, .top = 6400, .width = 220 };
inline constexpr Placement kGreenCannonHome { .height = 200, .left = 7500, .top = 6400, .width = 220 };
// In a one-player game the green cannon has no size at all: it draws nothing and nothing hits it.
inline constexpr Placement kGreenCannonAbsent { .height = 0, .left = 0, .top = 0, .width = 0 };

// An enemy shot parked off the playfield, below and right of it, until the fire tick launches it:
// at every level start, and for both enemy shots after a cannon hit.
inline constexpr LinePlacement kEnemyShotParked { .x1 = 8500, .x2 = 8500, .y1 = 8500, .y2 = 8500 };
// A spent shot, a player's after a hit and an enemy's after its fall, is parked at (1, 1): above
// every target's box, so the rest of the tick cannot hit anything with it.
inline constexpr LinePlacement kSpentShotParked { .x1 = 1, .x2 = 1, .y1 = 1, .y2 = 1 };

// The bonus ship enters at the right edge, below the score labels.
inline constexpr Placement kBonusShipEntry { .height = 350, .left = 11200, .top = 450, .width = 735 };
// Parked below the playfield, out of every shot's reach, at each level start.
inline constexpr Placement kBonusShipParked { .height = 350, .left = 0, .top = 10000, .width = 720 };
// A ship shot down drops below the playfield and flies on out of sight until it is past the left edge.
inline constexpr Placement kBonusShipShotDown { .height = 350, .left = -500, .top = 10000, .width = 720 };
// Once past the left edge it is parked in the top-left corner, left of where any cannon can fire.
inline constexpr Placement kBonusShipFlownOut { .height = 2, .left = 2, .top = 2, .width = 2 };

} // namespace vormex
