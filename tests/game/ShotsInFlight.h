#pragma once

#include "playfield/Place.h"
#include "state/Roles.h"

#include "gui/Element.h"

// Shots put in flight by hand, as the ticks would have left them, for the headless and the Qt tests.

// A player's shot on `line` in flight, placed so that its next step brings its lower end to `y1`.
inline void flyingShotBefore(gui::LineSegment& line, bool& shotActive, double x, double y1)
{
    vormex::PLACELINE(line, x, x, y1 + 150, y1);
    shotActive = true;
}

// An enemy shot launched and falling, its upper end at `top`: no longer waiting, in flight.
inline void fallingEnemyShot(vormex::EnemyShotRole& shot, double x, double top)
{
    shot.ready = false;
    shot.active = true;
    vormex::PLACELINE(shot.line, x, x, top, top + 150);
}
