#pragma once

#include "gui/web/Page.h"

namespace gui {
class Window;
}

namespace gui::web {

// Paints a game window's elements in their order (the drawing order) over its background colour
// on the window's canvas, inside `area` only. Reads the elements; changes nothing.
void paintArea(int canvas, const Window& window, const page::PixelRect& area);

} // namespace gui::web
