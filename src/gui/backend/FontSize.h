#pragma once

#include "gui/Element.h"

namespace gui {

// The dialogs' small font: the size of every control and label that gives none of its own.
inline constexpr double kDialogFontPoints = 8;

// A font's size in points: its own, or the dialog font's.
inline double pointsOf(const Font& font) { return font.points > 0 ? font.points : kDialogFontPoints; }

// Logical pixels are 1/96 inch, points 1/72 inch.
inline constexpr double kLogicalDpi = 96;

// A size in points as pixels of a screen at `dpi` dots per inch (logical pixels unless given).
inline double pointsToPixels(double points, double dpi = kLogicalDpi) { return points * dpi / 72; }

} // namespace gui
