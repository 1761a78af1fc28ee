#pragma once

#include <string>

// Which of the desktop's window systems the windows go to. The game places its windows itself (the
// level setup puts the game window back in its place at every level), which X11 lets a program do
// and Wayland does not; so in a Wayland session that has XWayland, the game takes XWayland.
namespace gui::qt::WindowSystemChoice {

// What to ask Qt for, given the player's QT_QPA_PLATFORM and the session's DISPLAY and
// WAYLAND_DISPLAY (null when unset): "xcb;wayland" (X11, or Wayland if the X display cannot be
// reached) where an X display is named and the player chose nothing; "wayland" where only a
// Wayland display is; empty to leave Qt's own choice alone.
std::string platformFor(const char* playerChoice, const char* display, const char* waylandDisplay);

// Called by QtPlatform before it makes the QApplication: asks Qt for what platformFor() says.
void preferX11WhereAvailable();

// Called by QtPlatform once Qt runs: on Wayland, says on standard error that the windows cannot
// be placed there.
void warnIfWindowsCannotBePlaced();

} // namespace gui::qt::WindowSystemChoice
