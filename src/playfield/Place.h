#pragma once

#include "gui/Element.h"

namespace vormex {

// The one way the game places an element: PLACE for a rectangle, PLACELINE for a line segment.
// Their argument orders are the game's own, and every placement in the code is written in them:
// Height, Left, Top, Width for a rectangle; X1, X2, Y1, Y2 for a line.

// A rectangle in PLACE's order.
struct Placement {
    double height;
    double left;
    double top;
    double width;
};

// A line segment in PLACELINE's order: both x coordinates, then both y coordinates.
struct LinePlacement {
    double x1;
    double x2;
    double y1;
    double y2;
};

// Sets Height, Left, Top and Width, in that order: the height comes first, before the position.
// O is a picture, a filled rectangle, a label, a button or a window itself.
template <typename O>
void PLACE(O& o, double H, double L, double T, double W)
{
    o.Height = H;
    o.Left = L;
    o.Top = T;
    o.Width = W;
}

template <typename O>
void PLACE(O& o, const Placement& at)
{
    PLACE(o, at.height, at.left, at.top, at.width);
}

// Sets both x coordinates, then both y coordinates.
inline void PLACELINE(gui::LineSegment& o, double X1, double X2, double Y1, double Y2)
{
    o.X1 = X1;
    o.X2 = X2;
    o.Y1 = Y1;
    o.Y2 = Y2;
}

inline void PLACELINE(gui::LineSegment& o, const LinePlacement& at) { PLACELINE(o, at.x1, at.x2, at.y1, at.y2); }

} // namespace vormex
