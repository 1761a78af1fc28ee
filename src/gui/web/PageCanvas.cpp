#include "gui/web/PageCanvas.h"

#include "gui/web/Page.h"

namespace gui::web {

namespace {
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    // The small font of labels without a font of their own.
    constexpr double kDialogPoints = 8;
}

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
    const double points = font.points > 0 ? font.points : kDialogPoints;
    page::drawText(window_, text, rect, font.face, points * kPixelsPerPoint, font.bold, colour);
}

} // namespace gui::web
