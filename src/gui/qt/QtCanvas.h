#pragma once

#include "gui/backend/Canvas.h"

#include <QRegion>

class QPainter;

namespace gui::qt {

class PictureCache;

// The playfield's canvas on a QPainter that Qt has clipped to the area being repainted,
// `damaged`. What lies wholly outside it (between two of its spots) would leave no pixel, and is
// skipped: a label's text is not even laid out then.
class QtCanvas final : public Canvas {
public:
    QtCanvas(QPainter& painter, PictureCache& pictures, const QRegion& damaged);

    void fill(const PixelRect& rect, Colour colour) override;
    void drawPicture(const std::string& image, const PixelRect& rect) override;
    void drawLine(PixelPoint from, PixelPoint to, Colour colour) override;
    void drawText(const PixelRect& rect, const std::string& text, const Font& font, Colour colour) override;

private:
    QPainter& painter_;
    PictureCache& pictures_;
    const QRegion& damaged_;
};

} // namespace gui::qt
