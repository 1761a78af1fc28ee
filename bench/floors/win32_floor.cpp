// The Win32 floor: the scene on a bare Win32 window, as a plain GDI game is written. Every change
// invalidates its rectangle; WM_PAINT paints the scene through the update region into a back
// buffer and copies that to the window. Three window timers run the ticks (with timeBeginPeriod(1),
// as the game asks), WM_CHAR takes the typed keys; the pictures are the game's own resources.

#include "Scene.h"

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <string>

namespace {

// Runs the scene from a single message loop: timer messages and typed characters go to the scene,
// each rectangle the scene hands its callback is invalidated, and WM_PAINT later has the scene
// draw those areas through a short-lived painter. The window procedure reaches the shared state
// through the window's user data, which is null until startup stores it. Startup creates the back
// buffer and the picture DC before the window is shown, because painting draws through both.
constexpr UINT_PTR kShotTimer = 1, kMarchTimer = 2, kFireTimer = 3;

// RECT's right and bottom are exclusive, so x = 10 with w = 5 gives right = 15 and covers pixels
// 10 to 14.
RECT toRect(const floors::Rect& r) { return RECT { r.x, r.y, r.x + r.w, r.y + r.h }; }

// Built anew for each WM_PAINT. It borrows the DCs, the font and the picture array and frees none
// of them, so they must outlive it.
class GdiPainter : public floors::Painter {
public:
    GdiPainter(HDC target, HDC pictureDc, const std::array<HBITMAP, 5>& pictures, HFONT font)
        : target_(target)
        , pictureDc_(pictureDc)
        , pictures_(pictures)
    {
        SelectObject(target_, font);
        SetBkMode(target_, TRANSPARENT);
        SetTextColor(target_, RGB(255, 255, 255));
    }
    void fill(const floors::Rect& rect, std::uint32_t rgb) override
    {
        const RECT r = toRect(rect);
        // Colours arrive as 0xRRGGBB while a COLORREF keeps red in the low byte: 0xFFC080 is split
        // into FF, C0, 80 and becomes 0x0080C0FF.
        HBRUSH brush = CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
        FillRect(target_, &r, brush);
        // A brush is made for every fill, so keeping it would use up the process's GDI handles.
        DeleteObject(brush);
    }
    void box(const floors::Rect& rect, std::uint32_t fillRgb, std::uint32_t borderRgb) override
    {
        fill(rect, borderRgb);
        // The inset leaves a border one pixel wide: a 10 by 10 box gets an 8 by 8 inside.
        fill(floors::Rect { rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2 }, fillRgb);
    }
    void picture(int index, const floors::Rect& rect) override
    {
        HGDIOBJ before = SelectObject(pictureDc_, pictures_[index]);
        BitBlt(target_, rect.x, rect.y, rect.w, rect.h, pictureDc_, 0, 0, SRCCOPY);
        // A bitmap can be selected into only one DC at a time, so the old one goes back and the
        // picture is left free.
        SelectObject(pictureDc_, before);
    }
    void text(const floors::Rect& rect, const std::string& text) override
    {
        TextOutA(target_, rect.x, rect.y, text.c_str(), int(text.size()));
    }

private:
    HDC target_;
    HDC pictureDc_;
    const std::array<HBITMAP, 5>& pictures_;
};

struct Floor {
    HWND window = nullptr;
    // The callback captures this, so a Floor must stay at one address. The window handle is
    // declared first so that it is already null, and the test below valid, if the scene reports a
    // change before the window exists.
    floors::Scene scene { [this](const floors::Rect& rect) {
        const RECT r = toRect(rect);
        if (window)
            InvalidateRect(window, &r, FALSE);
    } };
    std::array<HBITMAP, 5> pictures {};
    HFONT font = nullptr;
    HDC backDc = nullptr;
    HDC pictureDc = nullptr;
};

Floor* floorOf(HWND window) { return reinterpret_cast<Floor*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

LRESULT CALLBACK floorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Floor* floor = floorOf(window);
    switch (message) {
    case WM_TIMER:
        if (!floor)
            break;
        if (wParam == kShotTimer)
            floor->scene.shotTick();
        else if (wParam == kMarchTimer)
            SetTimer(window, kMarchTimer, UINT(floor->scene.marchTick()), nullptr);
        else if (wParam == kFireTimer)
            floor->scene.fireTick();
        return 0;
    case WM_CHAR:
        if (floor)
            floor->scene.keyTyped(char(wParam));
        return 0;
    case WM_PAINT: {
        // The update region, read before BeginPaint validates it: the back buffer is painted
        // through it, and the window's DC is clipped to it by BeginPaint.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(window, region, FALSE);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (floor) {
            const RECT& r = paint.rcPaint;
            // GDI clips with a copy of the region, so deleting the original below is harmless;
            // each paint replaces the previous clip.
            SelectClipRgn(floor->backDc, region);
            GdiPainter painter(floor->backDc, floor->pictureDc, floor->pictures, floor->font);
            floor->scene.paint(painter, floors::Rect { int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top) });
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, floor->backDc, r.left, r.top, SRCCOPY);
        }
        // Runs even without a Floor: an update region left unvalidated would bring WM_PAINT back
        // endlessly.
        EndPaint(window, &paint);
        DeleteObject(region);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background is erased, so nothing flashes before the back buffer is copied
        // over it.
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    timeBeginPeriod(1);
    static Floor floor;
    for (int i = 0; i < 5; ++i) {
        const std::string name = floors::Scene::kPictureNames[i];
        floor.pictures[i] = HBITMAP(LoadImageA(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    }
    floor.font = HFONT(GetStockObject(DEFAULT_GUI_FONT));

    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = floorProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"VormexFloor";
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer { 0, 0, floors::Scene::kWidth, floors::Scene::kHeight };
    // Grows the client size to the outer size. Left and top turn negative, hence the subtractions
    // below: 3-pixel borders around a width of 100 give -3 to 103, or 106.
    AdjustWindowRect(&outer, style, FALSE);
    floor.window = CreateWindowW(L"VormexFloor", L"Vormex floor", style, CW_USEDEFAULT, CW_USEDEFAULT,
        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    SetWindowLongPtrW(floor.window, GWLP_USERDATA, LONG_PTR(&floor));

    HDC screen = GetDC(floor.window);
    floor.backDc = CreateCompatibleDC(screen);
    // The bitmap is made from the window's DC because a new memory DC holds a monochrome one, and
    // a bitmap compatible with that would lose the colours.
    SelectObject(floor.backDc, CreateCompatibleBitmap(screen, floors::Scene::kWidth, floors::Scene::kHeight));
    floor.pictureDc = CreateCompatibleDC(screen);
    ReleaseDC(floor.window, screen);

    SetTimer(floor.window, kShotTimer, floors::Scene::kShotTickMs, nullptr);
    SetTimer(floor.window, kMarchTimer, floors::Scene::kMarchTickMs, nullptr);
    SetTimer(floor.window, kFireTimer, floors::Scene::kFireTickMs, nullptr);
    ShowWindow(floor.window, show);
    // Sends the first WM_PAINT directly, before the loop starts.
    UpdateWindow(floor.window);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Turns key presses into the WM_CHAR messages that feed keyTyped.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
