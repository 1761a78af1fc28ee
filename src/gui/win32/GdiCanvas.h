#pragma once

#include "gui/Canvas.h"

#include <windows.h>

namespace gui::win32 {

class DialogFonts;
class PictureCache;

// The playfield's canvas on a GDI device context (the game window's back buffer), already clipped
// to the area being repainted. Logical pixels are scaled to the window's resolution: at 96 DPI one
// to one, above it every picture is enlarged pixel for pixel (nearest neighbour, no smoothing).
class GdiCanvas final : public Canvas {
public:
    // `pictureDc` is a memory DC of the caller's that the pictures are selected into, kept from
    // one paint to the next.
    GdiCanvas(HDC dc, HDC pictureDc, UINT dpi, PictureCache& pictures, DialogFonts& fonts);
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
    HDC pictureDc_;
    UINT dpi_;
    PictureCache& pictures_;
    DialogFonts& fonts_;
    HGDIOBJ oldBrush_;
};

} // namespace gui::win32
