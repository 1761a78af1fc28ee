#include "gui/win32/OptionCircle.h"

#include <commctrl.h>

namespace gui::win32 {

namespace {
    constexpr UINT_PTR kSubclassId = 1;
    // The system's radio circle, 13 pixels at 100 %, and one pixel of air after it.
    constexpr int kCirclePixels = 13;

    // What the button may have drawn beside its circle: its text's focus rectangle, which it
    // draws even round an empty text. Neither the dialog manager's "hide focus" state nor an
    // image in place of the text keeps every system from drawing it.
    void paintBeside(HWND hwnd)
    {
        RECT client;
        GetClientRect(hwnd, &client);
        client.left = MulDiv(kCirclePixels, int(GetDpiForWindow(hwnd)), 96) + 1;
        if (client.left >= client.right)
            return;
        HDC dc = GetDC(hwnd);
        // The brush the parent gives the button's background.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(hwnd), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
        if (brush)
            FillRect(dc, &client, brush);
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
