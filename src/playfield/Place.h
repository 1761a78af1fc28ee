#pragma once

#include "gui/Element.h"

namespace vormex {

// Sets Height, Left, Top and Width, in that order: the height comes first, before the position.
// O is a picture, a filled rectangle or the game window itself.
template <typename O>
void PLACE(O& o, double H, double L, double T, double W)
{
    o.Height = H;
    o.Left = L;
    o.Top = T;
    o.Width = W;
}

// Sets both x coordinates, then both y coordinates.
inline void PLACELINE(gui::LineSegment& o, double X1, double X2, double Y1, double Y2)
{
    o.X1 = X1;
    o.X2 = X2;
    o.Y1 = Y1;
    o.Y2 = Y2;
}

} // namespace vormex
