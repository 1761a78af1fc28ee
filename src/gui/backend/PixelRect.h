#pragma once

#include "gui/Geometry.h"

#include <algorithm>
#include <cmath>

namespace gui {

// Twips to logical pixels, 15 to 1; the toolkit maps logical pixels to device pixels.
inline int toPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline double toTwips(int pixels) { return pixels * kTwipsPerPixel; }

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// A rectangle of logical pixels: columns left .. right() - 1, rows top .. bottom() - 1.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // One past the last column and row, as in Win32's RECT (Qt's QRect::right() is the last one).
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    // Whether the two share a pixel; an empty rectangle shares none.
    bool intersects(const PixelRect& other) const
    {
        return !isEmpty() && !other.isEmpty() && left < other.right() && other.left < right() && top < other.bottom()
            && other.top < bottom();
    }
    // The smallest rectangle holding both; an empty side does not count.
    PixelRect united(const PixelRect& other) const
    {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        const int l = std::min(left, other.left);
        const int t = std::min(top, other.top);
        return { l, t, std::max(right(), other.right()) - l, std::max(bottom(), other.bottom()) - t };
    }
    bool operator==(const PixelRect&) const = default;
};

// The pixels an element covers: each edge rounded to the nearest pixel, so that a step of 150
// twips is always 10 pixels. A side that is not zero in twips keeps at least one pixel. The
// painter draws every element inside the pixels of its painted area, and nothing else: they are
// also what to repaint when it changes, exactly.
inline PixelRect pixelRect(const TwipRect& r)
{
    const int left = toPixels(r.left);
    const int top = toPixels(r.top);
    int right = toPixels(r.right());
    int bottom = toPixels(r.bottom());
    if (r.width > 0 && right <= left)
        right = left + 1;
    if (r.height > 0 && bottom <= top)
        bottom = top + 1;
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

// A window's outer rectangle (frame included) in screen pixels: each edge rounded to the nearest
// pixel, and never smaller than its frame with one pixel of client area inside.
inline PixelRect outerPixelRect(const TwipRect& outer, const FrameMargins& frame)
{
    const int left = toPixels(outer.left);
    const int top = toPixels(outer.top);
    const int width = std::max(toPixels(outer.right()) - left, toPixels(frame.left + frame.right) + 1);
    const int height = std::max(toPixels(outer.bottom()) - top, toPixels(frame.top + frame.bottom) + 1);
    return { left, top, width, height };
}

} // namespace gui
