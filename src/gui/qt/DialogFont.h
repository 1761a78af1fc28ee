#pragma once

#include "gui/Element.h"

#include <QFont>

namespace gui::qt {

// The small dialog font that labels and controls without a font of their own use; it fits the
// 255-twip (17-pixel) labels on one line.
QFont defaultDialogFont();

// A control's own font. A face that is not installed falls back to a face of the same kind: a
// serif one for "Roman", a sans-serif one for the rest.
QFont dialogFont(const Font& font);

} // namespace gui::qt
