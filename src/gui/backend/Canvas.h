#pragma once

#include "gui/Element.h"
#include "gui/Geometry.h"
#include "gui/backend/PixelRect.h"

#include <string>

namespace gui {

// What the playfield's drawing needs of a toolkit, in logical pixels: the four operations that
// paintPlayfield() builds every element from. The backend hands it in already clipped to the area
// being repainted.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Every pixel of the rectangle in the colour.
    virtual void fill(const PixelRect& rect, Colour colour) = 0;
    // The named compiled-in picture at its natural size, its top-left pixel at the rectangle's,
    // cut to the rectangle; never scaled or smoothed. A picture the backend lacks draws nothing.
    virtual void drawPicture(const std::string& image, const PixelRect& rect) = 0;
    // A slanted line one pixel wide, not antialiased, both end points included. (Upright and
    // level lines never come here: they are filled.)
    virtual void drawLine(PixelPoint from, PixelPoint to, Colour colour) = 0;
    // One line of text in the font (an empty face is the platform's dialog font), left-aligned
    // from the rectangle's top-left corner, cut to the rectangle. No background.
    virtual void drawText(const PixelRect& rect, const std::string& text, const Font& font, Colour colour) = 0;
};

} // namespace gui
