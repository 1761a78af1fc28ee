#include "gui/win32/PlayfieldPeer.h"

#include "gui/backend/PlayfieldPainter.h"
#include "gui/win32/BeneathWin32.h"
#include "gui/win32/GdiCanvas.h"
#include "gui/win32/WideText.h"
#include "gui/win32/Win32Platform.h"


namespace gui::win32 {

PlayfieldPeer::PlayfieldPeer(Win32Platform& platform, Window& window)
    : TopLevelPeer(platform, window, 0)
{
    adopt();
}

PlayfieldPeer::~PlayfieldPeer()
{
    dropBuffer();
}

LRESULT PlayfieldPeer::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // Every pixel comes from the back buffer.
        return 1;
    case WM_CHAR:
        typed(wchar_t(wParam));
        return 0;
    default:
        break;
    }
    return handleCommon(message, wParam, lParam);
}

void PlayfieldPeer::paint()
{
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(hwnd(), &paint);
    RECT client;
    GetClientRect(hwnd(), &client);
    if (buffer_ && (bufferSize_.cx != client.right || bufferSize_.cy != client.bottom))
        dropBuffer();
    bool whole = false;
    if (!buffer_ && client.right > 0 && client.bottom > 0) {
        buffer_ = CreateCompatibleDC(screen);
        bufferBitmap_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
        bufferOldBitmap_ = SelectObject(buffer_, bufferBitmap_);
        bufferSize_ = { client.right, client.bottom };
        // A new buffer holds nothing yet: all of it is painted.
        whole = true;
    }
    if (buffer_) {
        const RECT area = whole ? client : paint.rcPaint;
        // The screen DC is clipped to the update region already; the buffer is clipped alike.
        if (whole || !clipToUpdateRegion(screen, buffer_)) {
            SelectClipRgn(buffer_, nullptr);
            IntersectClipRect(buffer_, area.left, area.top, area.right, area.bottom);
        }
        drawAndCopy(screen, area);
    }
    EndPaint(hwnd(), &paint);
}

void PlayfieldPeer::drawAndCopy(HDC screen, const RECT& area)
{
    GdiCanvas canvas(buffer_, dpi(), platform_.pictures(), platform_.fonts());
    paintPlayfield(canvas, window_, GdiCanvas::toLogical(area, dpi()));
    SelectClipRgn(buffer_, nullptr);
    BitBlt(screen, area.left, area.top, area.right - area.left, area.bottom - area.top, buffer_, area.left, area.top,
        SRCCOPY);
}

bool PlayfieldPeer::paintNow(HRGN region)
{
    // Only into a back buffer that a first WM_PAINT has filled, at the client area's size.
    RECT client;
    if (!buffer_ || IsIconic(hwnd()) || !GetClientRect(hwnd(), &client) || bufferSize_.cx != client.right
        || bufferSize_.cy != client.bottom)
        return false;
    RECT box;
    if (GetRgnBox(region, &box) == NULLREGION)
        return true;
    // The window's own DC (kPlayfieldClassStyle), clipped to what changed as the buffer is; what
    // another window covers is left out by the DC itself, and repainted by WM_PAINT once uncovered.
    HDC screen = GetDC(hwnd());
    SelectClipRgn(buffer_, region);
    SelectClipRgn(screen, region);
    drawAndCopy(screen, box);
    SelectClipRgn(screen, nullptr);
    ReleaseDC(hwnd(), screen);
    return true;
}

void PlayfieldPeer::contentChanged(Element& element, const TwipRect& before, const TwipRect&)
{
    if (damage_.note(element, before))
        flushLater();
}

void PlayfieldPeer::flushContent()
{
    // Gathered into one region first: one request to the window system per flush, however many
    // elements changed.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    HRGN part = CreateRectRgn(0, 0, 0, 0);
    damage_.flush([this, region, part](const PixelRect& area) {
        const RECT device = GdiCanvas::toDevice(area, dpi());
        SetRectRgn(part, device.left, device.top, device.right, device.bottom);
        CombineRgn(region, region, part, RGN_OR);
    });
    // Painted at once: no invalidation, no WM_PAINT to wait for, no BeginPaint and EndPaint, each a
    // call to the window system. Windows paints it itself while there is no buffer to paint into.
    if (!paintNow(region))
        InvalidateRgn(hwnd(), region, FALSE);
    DeleteObject(part);
    DeleteObject(region);
}

void PlayfieldPeer::typed(wchar_t character)
{
    // A UTF-16 unit: half of a surrogate pair is beyond Latin-1, and dropped.
    platform_.deliverTyped(window_, char32_t(character));
}

void PlayfieldPeer::backgroundChanged() { InvalidateRect(hwnd(), nullptr, FALSE); }

void PlayfieldPeer::takeFocus() { SetFocus(hwnd()); }

void PlayfieldPeer::dpiChanged()
{
    dropBuffer();
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void PlayfieldPeer::dropBuffer()
{
    if (!buffer_)
        return;
    SelectObject(buffer_, bufferOldBitmap_);
    DeleteObject(bufferBitmap_);
    DeleteDC(buffer_);
    buffer_ = nullptr;
    bufferBitmap_ = nullptr;
    bufferSize_ = {};
}

} // namespace gui::win32
