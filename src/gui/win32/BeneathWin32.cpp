// The ways the Win32 backend works beneath the documented window system, each with what it was
// measured to save under Wine (`bench/win32/run`, the game's CPU against a bare Win32 window
// repainting the same rectangles; bench/README.md).
// - The update region read from the paint DC's system region (GetRandomRgn, SYSRGN), the back
//   buffer clipped to it rather than its bounding box (1750 pixels a paint against 91 000): with
//   one flush per handler and the picture DC kept, the game went from 1.9 to 1.3-1.6 times the
//   floor.
// - CS_OWNDC: the window's DC is not reset at EndPaint, and under Wine every selection into a
//   reset DC looks the X resources up again (files opened, uname called): 31.3 ms of CPU per s
//   against 34.3, 0.90 times the program before (0.81 to 1.04; load 3.5 to 9.2, with the pictures
//   kept selected and the labels' font selected once a paint). Painting a handler's changes at
//   once onto that DC, without invalidating and waiting for WM_PAINT: 0.74 times the program
//   before (0.62 to 0.76; load 0.1 to 0.2).
// - A sleep to the microsecond through ntdll's NtDelayExecution, which Wine makes in the process
//   itself, without its server: a tick whose window timer ran out before its due time (a delay in
//   whole milliseconds, rounded down) sleeps the rest instead of running early. The game's Timer1
//   against the program before, interleaved (bench/win32's timer bench, 3 rounds of 20 s, load 5
//   to 10): median 20.00 ms against 19.90, half of the periods within 19.78 to 20.21 ms against
//   19.57 to 20.58; the 99th percentile, made by ticks woken late, the same (23.5 ms); CPU in play
//   0.96 times the program before's (0.92 to 1.01, the harness's quick win32 part, load 6).
#include "gui/win32/BeneathWin32.h"

#include <cmath>

namespace gui::win32 {

namespace {
    using DelayCall = LONG(NTAPI*)(BOOLEAN alertable, PLARGE_INTEGER interval);

    DelayCall delayCall()
    {
        // GetProcAddress returns every entry point as the same generic type.
        static const DelayCall call = reinterpret_cast<DelayCall>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDelayExecution")));
        return call;
    }
}

void sleepFor(double ms)
{
    DelayCall call = delayCall();
    if (!call) {
        Sleep(DWORD(std::ceil(ms)));
        return;
    }
    // Negative: relative to now, in units of 100 ns, rounded up.
    LARGE_INTEGER interval;
    interval.QuadPart = -LONGLONG(std::ceil(ms * 10000));
    call(FALSE, &interval);
}

bool clipToUpdateRegion(HDC screen, HDC buffer)
{
    // The region is in screen coordinates; the DC's origin takes it to the client area's.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    POINT origin {};
    const bool read = GetRandomRgn(screen, region, SYSRGN) == 1 && GetDCOrgEx(screen, &origin);
    if (read) {
        OffsetRgn(region, -origin.x, -origin.y);
        SelectClipRgn(buffer, region);
    }
    DeleteObject(region);
    return read;
}

} // namespace gui::win32
