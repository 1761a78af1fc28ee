#pragma once

#include "gui/Geometry.h"

namespace vormex::dialog {

// The small windows keep the desktop's own look: grey faces, black text.
inline constexpr gui::Colour kFace = gui::Colour::fromRgb(0xF0F0F0);
inline constexpr gui::Colour kText = gui::Colour::fromRgb(0x000000);
// The victory window's big "GAGNE" button stands out in light cyan.
inline constexpr gui::Colour kTrophyFace = gui::Colour::fromRgb(0xC0FFFF);

} // namespace vormex::dialog
