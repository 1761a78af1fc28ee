#pragma once

#include "gui/Geometry.h"

namespace vormex::colours {

// The game window's palette.
inline constexpr gui::Colour kBlack = gui::Colour::fromRgb(0x000000); // the sky from the first level on, wall outlines, label boxes
inline constexpr gui::Colour kWhite = gui::Colour::fromRgb(0xFFFFFF); // every shot, the label texts
inline constexpr gui::Colour kLightCyan = gui::Colour::fromRgb(0x80FFFF); // the window before its first level, the blue cannon, the ground's outline
inline constexpr gui::Colour kLightOrange = gui::Colour::fromRgb(0xFFC080); // the ground
inline constexpr gui::Colour kLightGreen = gui::Colour::fromRgb(0x80FF80); // the green cannon
inline constexpr gui::Colour kPink = gui::Colour::fromRgb(0xFF80FF); // the walls

} // namespace vormex::colours
