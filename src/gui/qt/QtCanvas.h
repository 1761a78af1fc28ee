#pragma once

#include "gui/Canvas.h"

class QPainter;

namespace gui::qt {

class PictureCache;

// The playfield's canvas on a QPainter that Qt has clipped to the area being repainted.
class QtCanvas final : public Canvas {
public:
    QtCanvas(QPainter& painter, PictureCache& pictures);

    void fill(const PixelRect& rect, Colour colour) override;
    void drawPicture(const std::string& image, const PixelRect& rect) override;
    void drawLine(PixelPoint from, PixelPoint to, Colour colour) override;
    void drawText(const PixelRect& rect, const std::string& text, const Font& font, Colour colour) override;

private:
    QPainter& painter_;
    PictureCache& pictures_;
};

} // namespace gui::qt
