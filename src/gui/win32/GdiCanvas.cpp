#include "gui/win32/GdiCanvas.h"

#include "gui/win32/ColorRef.h"
#include "gui/win32/DialogFonts.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/PictureCache.h"
#include "gui/win32/WideText.h"

#include <algorithm>
#include <cmath>

namespace gui::win32 {

namespace {
    int toDeviceEdge(int logical, UINT dpi) { return int(std::lround(double(logical) * dpi / kBaseDpi)); }
}

GdiCanvas::GdiCanvas(HDC dc, UINT dpi, PictureCache& pictures, DialogFonts& fonts)
    : dc_(dc)
    , dpi_(dpi)
    , pictures_(pictures)
    , fonts_(fonts)
{
    // Every fill paints with the DC's own brush, selected once: no brush is made or selected per fill.
    oldBrush_ = SelectObject(dc_, GetStockObject(DC_BRUSH));
    // Every label is drawn over its own background.
    SetBkMode(dc_, TRANSPARENT);
}

GdiCanvas::~GdiCanvas()
{
    SelectObject(dc_, oldBrush_);
    if (oldFont_)
        SelectObject(dc_, oldFont_);
}

RECT GdiCanvas::toDevice(const PixelRect& rect, UINT dpi)
{
    return { toDeviceEdge(rect.left, dpi), toDeviceEdge(rect.top, dpi), toDeviceEdge(rect.right(), dpi),
        toDeviceEdge(rect.bottom(), dpi) };
}

PixelRect GdiCanvas::toLogical(const RECT& rect, UINT dpi)
{
    const int left = int(std::floor(double(rect.left) * kBaseDpi / dpi));
    const int top = int(std::floor(double(rect.top) * kBaseDpi / dpi));
    const int right = int(std::ceil(double(rect.right) * kBaseDpi / dpi));
    const int bottom = int(std::ceil(double(rect.bottom) * kBaseDpi / dpi));
    return { left, top, right - left, bottom - top };
}

void GdiCanvas::fill(const PixelRect& rect, Colour colour)
{
    const RECT device = toDevice(rect, dpi_);
    // What lies between the spots of the update region is clipped away whole: skipped unpainted.
    if (!RectVisible(dc_, &device))
        return;
    SetDCBrushColor(dc_, toColorRef(colour));
    PatBlt(dc_, device.left, device.top, device.right - device.left, device.bottom - device.top, PATCOPY);
}

void GdiCanvas::drawPicture(const std::string& image, const PixelRect& rect)
{
    // Drawn within its rectangle: one wholly outside the update region is not even looked up.
    const RECT bounds = toDevice(rect, dpi_);
    if (!RectVisible(dc_, &bounds))
        return;
    const PictureCache::Picture& picture = pictures_.find(image);
    if (!picture.dc)
        return;
    // At its natural size from the top-left corner, cut to the rectangle.
    const int width = std::min(picture.width, rect.width);
    const int height = std::min(picture.height, rect.height);
    if (width <= 0 || height <= 0)
        return;
    const RECT device = toDevice({ rect.left, rect.top, width, height }, dpi_);
    if (dpi_ == kBaseDpi) {
        BitBlt(dc_, device.left, device.top, width, height, picture.dc, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc_, COLORONCOLOR);
        StretchBlt(dc_, device.left, device.top, device.right - device.left, device.bottom - device.top, picture.dc,
            0, 0, width, height, SRCCOPY);
    }
}

void GdiCanvas::drawLine(PixelPoint from, PixelPoint to, Colour colour)
{
    // One logical pixel wide: a device pixel at 96 DPI, proportionally more above.
    const int width = std::max(1, int(std::lround(double(dpi_) / kBaseDpi)));
    HPEN pen = CreatePen(PS_SOLID, width, toColorRef(colour));
    HGDIOBJ old = SelectObject(dc_, pen);
    const int half = width / 2;
    const int x1 = toDeviceEdge(from.x, dpi_) + half;
    const int y1 = toDeviceEdge(from.y, dpi_) + half;
    const int x2 = toDeviceEdge(to.x, dpi_) + half;
    const int y2 = toDeviceEdge(to.y, dpi_) + half;
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);
    // GDI leaves out a line's last pixel; the game's lines include both ends.
    LineTo(dc_, x2 + 1, y2);
    SelectObject(dc_, old);
    DeleteObject(pen);
}

void GdiCanvas::drawText(const PixelRect& rect, const std::string& text, const Font& font, Colour colour)
{
    RECT device = toDevice(rect, dpi_);
    // A label outside the update region (between two of its spots) would leave no pixel.
    if (!RectVisible(dc_, &device))
        return;
    const std::wstring wide = widen(text);
    const SIZE room { device.right - device.left, device.bottom - device.top };
    HGDIOBJ wanted = fonts_.fitting(font, dpi_, wide, room, DialogFonts::Layout::OneLine);
    if (wanted != font_) {
        HGDIOBJ previous = SelectObject(dc_, wanted);
        if (!oldFont_)
            oldFont_ = previous;
        font_ = wanted;
    }
    SetTextColor(dc_, toColorRef(colour));
    // Cut to the rectangle (DrawText clips unless told not to).
    DrawTextW(dc_, wide.c_str(), int(wide.size()), &device, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace gui::win32
