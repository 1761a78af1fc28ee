/*
 * Passes drawing calls on to the page under one window's number. The constructor begins the
 * clipped area and the destructor ends it, so the object's scope is the painting of that area and
 * the two calls stay paired however the scope is left.
 */
#include "gui/web/PageCanvas.h"

#include "gui/backend/FontSize.h"
#include "gui/web/Page.h"

namespace gui::web {

PageCanvas::PageCanvas(int window, const PixelRect& area)
    : window_(window)
{
    page::beginArea(window_, area);
}

PageCanvas::~PageCanvas() { page::endArea(window_); }

void PageCanvas::fill(const PixelRect& rect, Colour colour) { page::fillRect(window_, rect, colour); }

void PageCanvas::drawPicture(const std::string& image, const PixelRect& rect) { page::drawPicture(window_, image, rect); }

void PageCanvas::drawLine(PixelPoint from, PixelPoint to, Colour colour) { page::drawLine(window_, from, to, colour); }

void PageCanvas::drawText(const PixelRect& rect, const std::string& text, const Font& font, Colour colour)
{
    page::drawText(window_, text, rect, font.face, pointsToPixels(pointsOf(font)), colour);
}

} // namespace gui::web
