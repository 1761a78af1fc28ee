#pragma once

#include <windows.h>

// Where the Win32 backend works beneath the documented window system for speed: each way here is
// paid for by the figure in BeneathWin32.cpp, and nothing else of the backend does it.
namespace gui::win32 {

// The game window's class style: a DC of its own (CS_OWNDC), not reset at every EndPaint, that
// the window also paints a handler's changes onto at once, without a WM_PAINT.
inline constexpr UINT kPlayfieldClassStyle = CS_DBLCLKS | CS_OWNDC;

// Clips `buffer` to the update region of the paint DC `screen` itself, read from the DC's system
// region rather than asked of the window system again, and not to its bounding box: two shots at
// opposite ends of the playfield repaint two small spots, not the band between them. False, with
// `buffer` left as it was, where the region cannot be read.
bool clipToUpdateRegion(HDC screen, HDC buffer);

// Sleeps at least `ms` milliseconds, to the microsecond where the system can (NtDelayExecution:
// under Wine a sleep of the process's own, without its server); a window timer keeps only to the
// millisecond.
void sleepFor(double ms);

} // namespace gui::win32
