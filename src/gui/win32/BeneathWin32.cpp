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
// - A sleep to the microsecond through ntdll's RtlWaitOnAddress with a time-out, which Wine makes
//   in the process itself (a futex), without its server and without first giving up the processor
//   as its NtDelayExecution does: a tick whose window timer ran out before its due time (a delay in
//   whole milliseconds, rounded down) sleeps the rest instead of running early. The game's Timer1
//   against the program before, interleaved (bench/win32's timer bench, 3 rounds of 25 s, load 0.8
//   to 4.7): median 20.00 ms against 19.83, half of the periods within 19.97 to 20.03 ms against
//   19.63 to 20.53, 99th percentile 22.1 against 23.1 (periods of 25 ms or more: 8 against 22; the
//   long ones are ticks woken late, by Wine's server or the machine); on a quiet machine (load
//   0.2 to 0.6) 20.00 ms, 19.98 to 20.02 and 20.2. NtDelayExecution instead: 20.9 in the same
//   loaded rounds, 20.24 on the quiet machine (the difference within the rounds' spread). CPU in play 0.96 times the program before's (0.92 to 1.01, the
//   harness's quick win32 part, load 6).
#include "gui/win32/BeneathWin32.h"

#include <cmath>

namespace gui::win32 {

namespace {
    using WaitCall = LONG(NTAPI*)(const volatile void* address, const void* compare, SIZE_T size,
        const LARGE_INTEGER* timeout);

    WaitCall waitCall()
    {
        // GetProcAddress returns every entry point as the same generic type.
        static const WaitCall call = reinterpret_cast<WaitCall>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlWaitOnAddress")));
        return call;
    }
}

void sleepFor(double ms)
{
    WaitCall call = waitCall();
    if (!call) {
        Sleep(DWORD(std::ceil(ms)));
        return;
    }
    // A wait on a value that nobody changes, until its time-out: negative, relative to now, in
    // units of 100 ns, rounded up. It may end sooner (the caller looks at the clock again).
    LARGE_INTEGER timeout;
    timeout.QuadPart = -LONGLONG(std::ceil(ms * 10000));
    const volatile LONG unchanged = 0;
    const LONG compare = 0;
    call(&unchanged, &compare, sizeof unchanged, &timeout);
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
