#pragma once

#include "gui/Geometry.h"
#include "gui/web/Page.h"

#include <cmath>

namespace gui::web {

// Twips to CSS pixels, 15 to 1; the browser maps CSS pixels to device pixels.
inline int toPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }

// The pixels an element covers: each edge rounded to the nearest pixel, so that a step of 150
// twips is always 10 pixels. A side that is not zero in twips keeps at least one pixel.
inline page::PixelRect pixelRect(const TwipRect& r)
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

// The pixels to repaint for an area: rounded outwards and one pixel more on each side, so that it
// holds every pixel that pixelRect() can give for any part of it.
inline page::PixelRect damageRect(const TwipRect& r)
{
    if (r.isEmpty())
        return {};
    const int left = int(std::floor(r.left / kTwipsPerPixel)) - 1;
    const int top = int(std::floor(r.top / kTwipsPerPixel)) - 1;
    const int right = int(std::ceil(r.right() / kTwipsPerPixel)) + 1;
    const int bottom = int(std::ceil(r.bottom() / kTwipsPerPixel)) + 1;
    return { left, top, right - left, bottom - top };
}

} // namespace gui::web
