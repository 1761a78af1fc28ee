#include "gui/win32/PlayfieldPeer.h"

#include "gui/PlayfieldPainter.h"
#include "gui/win32/GdiCanvas.h"
#include "gui/win32/WideText.h"
#include "gui/win32/Win32Platform.h"

namespace gui::win32 {

namespace {
    constexpr UINT kFlushDamage = WM_APP + 1;
}

PlayfieldPeer::PlayfieldPeer(Win32Platform& platform, Window& window)
    : TopLevelPeer(platform, window, 0)
{
    adopt();
}

PlayfieldPeer::~PlayfieldPeer() { dropBuffer(); }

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
    case kFlushDamage:
        flushDamage();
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
    if (!buffer_ && client.right > 0 && client.bottom > 0) {
        buffer_ = CreateCompatibleDC(screen);
        bufferBitmap_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
        bufferOldBitmap_ = SelectObject(buffer_, bufferBitmap_);
        bufferSize_ = { client.right, client.bottom };
        // A new buffer holds nothing yet: all of it is painted.
        paint.rcPaint = client;
    }
    if (buffer_ && !IsRectEmpty(&paint.rcPaint)) {
        const RECT& damaged = paint.rcPaint;
        const int saved = SaveDC(buffer_);
        IntersectClipRect(buffer_, damaged.left, damaged.top, damaged.right, damaged.bottom);
        {
            GdiCanvas canvas(buffer_, dpi(), platform_.pictures(), platform_.fonts());
            paintPlayfield(canvas, window_, GdiCanvas::toLogical(damaged, dpi()));
        }
        RestoreDC(buffer_, saved);
        BitBlt(screen, damaged.left, damaged.top, damaged.right - damaged.left, damaged.bottom - damaged.top, buffer_,
            damaged.left, damaged.top, SRCCOPY);
    }
    EndPaint(hwnd(), &paint);
}

void PlayfieldPeer::contentChanged(Element& element, const TwipRect& before, const TwipRect&)
{
    if (damage_.note(element, before))
        PostMessageW(hwnd(), kFlushDamage, 0, 0);
}

void PlayfieldPeer::flushDamage()
{
    damage_.flush([this](const PixelRect& area) {
        const RECT device = GdiCanvas::toDevice(area, dpi());
        InvalidateRect(hwnd(), &device, FALSE);
    });
}

void PlayfieldPeer::typed(wchar_t character)
{
    if (const auto code = windows1252Code(character))
        platform_.deliverKey(window_, *code);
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
