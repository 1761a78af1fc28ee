#pragma once

#include "gui/Geometry.h"
#include "gui/backend/PixelRect.h"

#include <QColor>
#include <QMargins>
#include <QRect>

namespace gui::qt {

// Beside toTwips(QMargins) below.
using gui::toTwips;

inline QRect toQRect(const PixelRect& r) { return r.isEmpty() ? QRect() : QRect(r.left, r.top, r.width, r.height); }
inline PixelRect toPixelRect(const QRect& r) { return { r.left(), r.top(), r.width(), r.height() }; }

// gui::pixelRect as a Qt rectangle. Call it qualified: an unqualified call also finds gui::pixelRect.
inline QRect pixelRect(const TwipRect& r) { return toQRect(gui::pixelRect(r)); }

inline FrameMargins toTwips(const QMargins& m)
{
    return { toTwips(m.left()), toTwips(m.top()), toTwips(m.right()), toTwips(m.bottom()) };
}
inline QMargins toQMargins(const FrameMargins& m)
{
    return { toPixels(m.left), toPixels(m.top), toPixels(m.right), toPixels(m.bottom) };
}

inline QColor toQColor(Colour c) { return QColor(c.red, c.green, c.blue); }

} // namespace gui::qt
