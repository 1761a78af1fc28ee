#pragma once

#include <QMargins>

class QWindow;

namespace gui::qt {

// The frame that the window manager draws around a top-level window, in device pixels; none
// while the window is not framed yet. On X11 as the window manager announces it
// (_NET_FRAME_EXTENTS) where it says: Qt hands the frame over in logical pixels, rounded, which under a scale
// factor loses the device pixels that the frame really has. Elsewhere Qt's frame, scaled back.
QMargins nativeFrame(QWindow& window);

} // namespace gui::qt
