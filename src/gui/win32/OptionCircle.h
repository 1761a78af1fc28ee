#pragma once

#include <windows.h>

namespace gui::win32 {

// The game's option buttons are a circle wide, too narrow for their own captions ("Option1"): the
// label beside each one says what it means. A radio button is made to show its circle alone:
// neither a clipped piece of its caption nor of the focus rectangle drawn around it; its focus
// shows round the circle. Its caption stays its window text, which names it to accessibility
// tools.
inline constexpr DWORD kOptionCircleStyle = BS_RADIOBUTTON | BS_BITMAP;

// Keeps the radio button `hwnd` (made with kOptionCircleStyle) to its circle: whatever it draws
// beside the circle is painted over in its parent's colour for it, and a dotted square round the
// circle shows the focus.
void showCircleOnly(HWND hwnd);

} // namespace gui::win32
