#include "gui/win32/OptionCircle.h"

#include <commctrl.h>

namespace gui::win32 {

namespace {
    constexpr UINT_PTR kSubclassId = 1;
    // The system's radio circle, 13 pixels at 100 %, and one pixel of air after it.
    constexpr int kCirclePixels = 13;

    // What the button may have drawn beside its circle: its text's focus rectangle, which it
    // draws even round an empty text. Neither the dialog manager's "hide focus" state nor an
    // image in place of the text keeps every system from drawing it. The focus is shown instead
    // as a dotted square round the circle, drawn (or cleared) whole each time, so that drawing it
    // twice changes nothing.
    void paintBeside(HWND hwnd)
    {
        RECT client;
        GetClientRect(hwnd, &client);
        const int circle = MulDiv(kCirclePixels, int(GetDpiForWindow(hwnd)), 96);
        HDC dc = GetDC(hwnd);
        // The brush the parent gives the button's background.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(hwnd), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
        RECT beside = client;
        beside.left = circle + 1;
        if (brush && beside.left < beside.right)
            FillRect(dc, &beside, brush);
        // One pixel round the circle, which stands at the left, halfway down.
        const int top = (client.bottom - circle) / 2;
        const RECT ring { -1, top - 1, circle + 1, top + circle + 1 };
        if (brush)
            FrameRect(dc, &ring, brush);
        if (GetFocus() == hwnd) {
            const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
            for (int x = ring.left; x < ring.right; x += 2) {
                SetPixel(dc, x, ring.top, ink);
                SetPixel(dc, x, ring.bottom - 1, ink);
            }
            for (int y = ring.top; y < ring.bottom; y += 2) {
                SetPixel(dc, ring.left, y, ink);
                SetPixel(dc, ring.right - 1, y, ink);
            }
        }
        ReleaseDC(hwnd, dc);
    }

    LRESULT CALLBACK circleOnly(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
    {
        if (message == WM_NCDESTROY)
            RemoveWindowSubclass(hwnd, circleOnly, kSubclassId);
        const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
        switch (message) {
        // Every message after which a button draws itself, at once or through its paint.
        case WM_PAINT:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_UPDATEUISTATE:
        case BM_SETCHECK:
        case BM_SETSTATE:
            paintBeside(hwnd);
            break;
        default:
            break;
        }
        return result;
    }
}

void showCircleOnly(HWND hwnd) { SetWindowSubclass(hwnd, circleOnly, kSubclassId, 0); }

} // namespace gui::win32
