#pragma once

#include "gui/backend/Canvas.h"

namespace gui::web {

// The playfield's canvas: the game window's <canvas> on the page, in CSS pixels (the page scales
// them to device pixels). Everything drawn stays inside `area`, the part being repainted.
class PageCanvas final : public Canvas {
public:
    PageCanvas(int window, const PixelRect& area);
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;
    ~PageCanvas() override;

    void fill(const PixelRect& rect, Colour colour) override;
    void drawPicture(const std::string& image, const PixelRect& rect) override;
    void drawLine(PixelPoint from, PixelPoint to, Colour colour) override;
    void drawText(const PixelRect& rect, const std::string& text, const Font& font, Colour colour) override;

private:
    int window_;
};

} // namespace gui::web
