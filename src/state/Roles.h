#pragma once

#include "gui/Element.h"

#include <cstdint>

namespace vormex {

// What differs between the two players: one procedure serves either through this bundle.
struct PlayerRole {
    bool& fireRequest; // T or T1
    bool& shotActive; // TA or TA1
    gui::LineSegment& line; // Line1 or Line2
    gui::FilledRectangle& cannon; // Shape2 or Shape5
    std::int16_t& score; // SCORE1 or SCORE2
};

// What differs between the two enemy shots.
struct EnemyShotRole {
    gui::LineSegment& line; // Line3 or Line4
    bool& ready; // TM or TM1
    bool& active; // TAM or TAM1
};

} // namespace vormex
