#include "gui/win32/TopLevelPeer.h"

#include "gui/win32/BeneathWin32.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/Win32TickTimers.h"
#include "gui/win32/WideText.h"
#include "gui/win32/Win32Platform.h"

#include <algorithm>

namespace gui::win32 {

namespace {
    constexpr const wchar_t* kClassName = L"VormexWindow";
    // The game window repaints sixty times a second: it keeps a device context of its own, which
    // the system does not set up afresh (font, brush, pen) for every paint.
    constexpr const wchar_t* kPlayfieldClassName = L"VormexPlayfield";
    // A title bar with the system menu and the close box; the game lays its windows out by the
    // pixel, so they are neither resized nor maximised.
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
}

void TopLevelPeer::registerClass(HINSTANCE instance, HICON icon, HICON smallIcon)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    windowClass.style = kPlayfieldClassStyle;
    windowClass.lpszClassName = kPlayfieldClassName;
    RegisterClassExW(&windowClass);
}

void TopLevelPeer::unregisterClass(HINSTANCE instance)
{
    UnregisterClassW(kClassName, instance);
    UnregisterClassW(kPlayfieldClassName, instance);
}

TopLevelPeer::TopLevelPeer(Win32Platform& platform, Window& window, DWORD extendedStyle)
    : TopLevelPeerBase(window)
    , platform_(platform)
    , style_(kStyle)
    , extendedStyle_(extendedStyle)
{
    hwnd_ = CreateWindowExW(extendedStyle_, window.style() == WindowStyle::Playfield ? kPlayfieldClassName : kClassName,
        L"", style_, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    dpi_ = GetDpiForWindow(hwnd_);
    ticks_ = std::make_unique<Win32TickTimers>(platform_, window_, hwnd_);
    useTicks(ticks_->ticks());
}

TopLevelPeer::~TopLevelPeer()
{
    platform_.forget(*this);
    ticks_.reset();
    // The window may be inside one of its own messages right now (a key, a tick, the close box):
    // from here on they find no peer.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

void TopLevelPeer::adopt()
{
    adopted_ = true;
    windowChanged();
}

LRESULT CALLBACK TopLevelPeer::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* peer = reinterpret_cast<TopLevelPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!peer || !peer->adopted_)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return peer->handle(message, wParam, lParam);
}

LRESULT TopLevelPeer::handleCommon(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // The close box, Alt+F4 and the system menu's Close: the game unloads the window; the
        // peer is not touched afterwards.
        platform_.deliverCloseBox(window_);
        return 0;
    case WM_TIMER:
        if (ticks_->timerFired(wParam))
            return 0;
        break;
    case WM_SYSCOMMAND:
        // A message box disables the other windows, and the system then turns down every
        // command of theirs, restoring one from the taskbar (or the window manager) included:
        // the window would stand on screen while still minimised to the system, unpainted.
        // Restored, it is painted and stays disabled until the box is answered.
        if ((wParam & 0xFFF0) == SC_RESTORE && IsIconic(hwnd_) && !IsWindowEnabled(hwnd_)) {
            ShowWindow(hwnd_, SW_RESTORE);
            return 0;
        }
        break;
    case WM_DPICHANGED:
        dpi_ = HIWORD(wParam);
        dpiChanged();
        applyGeometry();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!applying_ && !(position->flags & SWP_NOMOVE) && IsWindowVisible(hwnd_))
            takeOverPosition();
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void TopLevelPeer::show()
{
    // A window is shown once, when it is new, and comes up in front, with the keyboard: it is the
    // window the player deals with next.
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    takeFocus();
}

void TopLevelPeer::windowChanged()
{
    if (writingBack_ || !adopted_)
        return;
    if (newCaption())
        SetWindowTextW(hwnd_, widen(window_.Caption.get()).c_str());
    if (newBackground())
        backgroundChanged();
    // On screen, the four writes of one placement become one move, once the handler has returned:
    // the window manager never sees the halfway rectangles (and never answers one of them late).
    if (IsWindowVisible(hwnd_)) {
        geometryPending_ = true;
        flushLater();
    } else {
        applyGeometry();
    }
}

void TopLevelPeer::flushLater()
{
    if (flushQueued_)
        return;
    flushQueued_ = true;
    platform_.changed(*this);
}

void TopLevelPeer::flush()
{
    flushQueued_ = false;
    if (geometryPending_) {
        geometryPending_ = false;
        applyGeometry();
    }
    flushContent();
}

void TopLevelPeer::paintPending()
{
    if (!flushQueued_)
        return;
    platform_.forget(*this);
    flush();
}

void TopLevelPeer::close()
{
    stopTicks();
    ShowWindow(hwnd_, SW_HIDE);
}

FrameMargins TopLevelPeer::frame() const
{
    RECT outer { 0, 0, 0, 0 };
    AdjustWindowRectExForDpi(&outer, style_, FALSE, extendedStyle_, dpi_);
    return { pixelsToTwips(-outer.left, dpi_), pixelsToTwips(-outer.top, dpi_), pixelsToTwips(outer.right, dpi_),
        pixelsToTwips(outer.bottom, dpi_) };
}

int TopLevelPeer::pixels(double twips) const { return twipsToPixels(twips, dpi_); }

RECT TopLevelPeer::pixelRect(const TwipRect& twips) const
{
    const int left = pixels(twips.left);
    const int top = pixels(twips.top);
    return { left, top, std::max(left, pixels(twips.right())), std::max(top, pixels(twips.bottom())) };
}

RECT TopLevelPeer::outerRect(UINT dpi) const
{
    const int left = twipsToPixels(window_.Left, dpi);
    const int top = twipsToPixels(window_.Top, dpi);
    RECT frame { 0, 0, 0, 0 };
    AdjustWindowRectExForDpi(&frame, style_, FALSE, extendedStyle_, dpi);
    // Never smaller than its frame: a client area of at least one pixel.
    const int right = std::max(twipsToPixels(window_.Left + window_.Width, dpi), left + int(frame.right - frame.left) + 1);
    const int bottom = std::max(twipsToPixels(window_.Top + window_.Height, dpi), top + int(frame.bottom - frame.top) + 1);
    return { left, top, right, bottom };
}

void TopLevelPeer::applyGeometry()
{
    // Converted at the resolution of the screen where the window is going, which is the one it
    // will have there.
    RECT outer = outerRect(dpi_);
    const UINT there = dpiAt(outer);
    if (there != dpi_)
        outer = outerRect(there);
    RECT now {};
    GetWindowRect(hwnd_, &now);
    if (EqualRect(&now, &outer))
        return;
    applying_ = true;
    SetWindowPos(hwnd_, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    applying_ = false;
}

void TopLevelPeer::takeOverPosition()
{
    RECT now {};
    GetWindowRect(hwnd_, &now);
    const RECT meant = outerRect(dpi_);
    if (now.left == meant.left && now.top == meant.top)
        return;
    // Only the position: the size is the game's. A rectangle read back and written again lands on
    // the same pixels, so nothing creeps.
    writingBack_ = true;
    window_.Left = pixelsToTwips(now.left, dpi_);
    window_.Top = pixelsToTwips(now.top, dpi_);
    writingBack_ = false;
}

} // namespace gui::win32
