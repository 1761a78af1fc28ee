// Which Windows timer keeps a 20 ms tick on time, each re-armed for its due time after every tick as
// the backend does: a window timer (SetTimer) at the system's default timer resolution, the same
// after timeBeginPeriod(1) (what the backend does), and a high-resolution waitable timer on a thread
// of its own that posts each tick to the window's thread.
//
//   vormex-win32-timer-kinds [TICKS]     (500 of each by default)

#include "Periods.h"

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

constexpr double kPeriodMs = 20;
constexpr UINT kTick = WM_APP + 1;
constexpr UINT_PTR kTimerId = 1;

LARGE_INTEGER frequency;

double nowMs()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

struct Run {
    int ticks = 0;
    int wanted = 0;
    bool windowTimer = false;
    double due = 0;
    double last = 0;
    std::vector<double> periods;
};
Run* run = nullptr;

// The next due time, one period after the last one; late by a whole period, a new rhythm.
void scheduleNext(double now)
{
    run->due += kPeriodMs;
    if (run->due <= now)
        run->due = now + kPeriodMs;
}

LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_TIMER && wParam == kTimerId) || message == kTick) {
        const double now = nowMs();
        if (run->last > 0)
            run->periods.push_back(now - run->last);
        run->last = now;
        scheduleNext(now);
        if (++run->ticks >= run->wanted)
            PostQuitMessage(0);
        else if (run->windowTimer)
            SetTimer(hwnd, kTimerId, UINT(std::max(0.0, run->due - nowMs())), nullptr);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void loop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
}

std::vector<double> windowTimer(HWND hwnd, int ticks)
{
    Run measured;
    measured.wanted = ticks;
    measured.windowTimer = true;
    measured.due = nowMs() + kPeriodMs;
    run = &measured;
    SetTimer(hwnd, kTimerId, UINT(kPeriodMs), nullptr);
    loop();
    KillTimer(hwnd, kTimerId);
    return measured.periods;
}

std::vector<double> waitableTimerThread(HWND hwnd, int ticks)
{
    Run measured;
    measured.wanted = ticks;
    measured.due = nowMs() + kPeriodMs;
    run = &measured;
    std::atomic<bool> stop { false };
    const double first = measured.due;
    std::thread alarm([&stop, hwnd, first] {
        HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        if (!timer)
            timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
        double next = first;
        while (!stop) {
            LARGE_INTEGER relative;
            // Negative: relative, in 100 ns units.
            relative.QuadPart = -LONGLONG(std::max(0.0, next - nowMs()) * 10000);
            SetWaitableTimer(timer, &relative, 0, nullptr, nullptr, FALSE);
            WaitForSingleObject(timer, INFINITE);
            PostMessageW(hwnd, kTick, 0, 0);
            next += kPeriodMs;
            if (next <= nowMs())
                next = nowMs() + kPeriodMs;
        }
        CloseHandle(timer);
    });
    loop();
    stop = true;
    alarm.join();
    return measured.periods;
}

} // namespace

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 500;
    QueryPerformanceFrequency(&frequency);
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = L"VormexTimerKinds";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowW(L"VormexTimerKinds", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    bool measured = printPeriods("SetTimer", windowTimer(hwnd, ticks));
    timeBeginPeriod(1);
    measured = printPeriods("SetTimer+timeBeginPeriod(1)", windowTimer(hwnd, ticks)) && measured;
    timeEndPeriod(1);
    measured = printPeriods("waitable_timer_thread", waitableTimerThread(hwnd, ticks)) && measured;
    return measured ? 0 : 1;
}
