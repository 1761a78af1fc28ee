#pragma once

#include <windows.h>

#include <cmath>

namespace gui::win32 {

// Twips are 1/1440 inch at every resolution: 15 to a pixel at 96 dots per inch (100 %), 7.5 at
// 192 (200 %). The program is per-monitor DPI aware, so each window converts at its own screen's.
inline constexpr UINT kBaseDpi = 96;

inline int twipsToPixels(double twips, UINT dpi) { return int(std::lround(twips * dpi / 1440.0)); }
inline double pixelsToTwips(int pixels, UINT dpi) { return pixels * 1440.0 / dpi; }

// The resolution of the screen that holds most of `rect` (screen pixels); of the nearest screen
// when none holds any of it.
UINT dpiAt(const RECT& rect);

} // namespace gui::win32
