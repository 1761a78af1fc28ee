#pragma once

#include "gui/backend/Canvas.h"

#include <windows.h>

namespace gui::win32 {

class DialogFonts;
class PictureCache;

// The playfield's canvas on a GDI device context (the game window's back buffer), already clipped
// to the area being repainted. Logical pixels are scaled to the window's resolution: at 96 DPI one
// to one, above it every picture is enlarged pixel for pixel (nearest neighbour, no smoothing).
class GdiCanvas final : public Canvas {
public:
    GdiCanvas(HDC dc, UINT dpi, PictureCache& pictures, DialogFonts& fonts);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    void fill(const PixelRect& rect, Colour colour) override;
    void drawPicture(const std::string& image, const PixelRect& rect) override;
    void drawLine(PixelPoint from, PixelPoint to, Colour colour) override;
    void drawText(const PixelRect& rect, const std::string& text, const Font& font, Colour colour) override;

    // Logical pixels to the device's, and the logical pixels that cover a device rectangle.
    static RECT toDevice(const PixelRect& rect, UINT dpi);
    static PixelRect toLogical(const RECT& rect, UINT dpi);

private:
    HDC dc_;
    UINT dpi_;
    PictureCache& pictures_;
    DialogFonts& fonts_;
    HGDIOBJ oldBrush_;
    // The labels' font, selected at the first label and kept until the paint ends (a selection
    // is work for every driver of the DC); the DC's own before it.
    HGDIOBJ font_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};

} // namespace gui::win32
