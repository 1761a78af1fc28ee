#pragma once

class QPainter;
class QRect;

namespace gui {
class Window;
}

namespace gui::qt {

class PictureCache;

// Paints a game window's elements in their order (the drawing order) over its background colour,
// inside `damaged` only. Reads the elements; changes nothing.
void paintPlayfield(QPainter& painter, const Window& window, const QRect& damaged, PictureCache& pictures);

} // namespace gui::qt
