#pragma once

#include "gui/backend/PixelRect.h"

namespace gui {

class Canvas;
class Window;

// Paints a playfield window's elements on the canvas in their order (the drawing order) over its
// background colour, inside `damaged` only: the background of the whole area, then every element
// that reaches into it. Reads the elements; changes nothing. Every backend paints with this, so
// all draw the same pixels.
void paintPlayfield(Canvas& canvas, const Window& window, const PixelRect& damaged);

} // namespace gui
