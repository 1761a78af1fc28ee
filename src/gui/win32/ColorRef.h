#pragma once

#include "gui/Geometry.h"

#include <windows.h>

namespace gui::win32 {

// A colour of the game as GDI takes it.
inline COLORREF toColorRef(Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

} // namespace gui::win32
