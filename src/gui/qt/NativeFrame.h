#pragma once

#include <QMargins>

class QWindow;

namespace gui::qt {

// Who frames the top-level windows, where it changes how they are placed.
enum class Framer {
    // The window manager, as Qt sees it (offscreen and every platform but X11 included).
    WindowManager,
    // An X display with no window manager: nobody frames the windows, they stand where they are
    // put.
    NoWindowManager,
    // Weston's window manager for XWayland: it announces no frame, draws one with a drop shadow
    // inside the window it puts around each window, puts the corner of that frame where a window
    // is mapped, and moves a mapped window no more.
    WestonXWayland,
};

// Asked of the display each time (a window manager may start after the game).
Framer framer();

// The frame that the window manager draws around a top-level window, in device pixels; none
// while the window is not framed yet. On X11 as the window manager announces it
// (_NET_FRAME_EXTENTS) where it says: Qt hands the frame over in logical pixels, rounded, which under a scale
// factor loses the device pixels that the frame really has. Elsewhere Qt's frame, scaled back, less
// the drop shadow where Weston draws one.
QMargins nativeFrame(QWindow& window);

// The frame that a window not mapped yet will get, where it is known before: Weston's. Null
// elsewhere.
QMargins frameBeforeMapping();

// Whether a window never mapped yet can have a frame to read: not on X11, where a window manager
// frames a window only as it maps it. Elsewhere Qt may know the frame from the start (offscreen).
bool frameReadableBeforeMapping();

} // namespace gui::qt
