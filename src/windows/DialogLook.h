#pragma once

#include "gui/Element.h"
#include "gui/Geometry.h"

namespace vormex::dialog {

// The small windows keep the desktop's own look: grey faces, black text.
inline constexpr gui::Colour kFace = gui::Colour::fromRgb(0xF0F0F0);
inline constexpr gui::Colour kText = gui::Colour::fromRgb(0x000000);

// Sets a control's rectangle in client twips: Left, Top, Width, Height.
inline void place(gui::BoxElement& control, double left, double top, double width, double height)
{
    control.Left = left;
    control.Top = top;
    control.Width = width;
    control.Height = height;
}

} // namespace vormex::dialog
