// Which Windows timer keeps a 20 ms tick on time, each re-armed for its due time after every tick as
// the backend does: a window timer (SetTimer) at the system's default timer resolution, the same
// after timeBeginPeriod(1) (what the backend does), and a high-resolution waitable timer on a thread
// of its own that posts each tick to the window's thread, and the window timer set to run out 1 ms
// early with the rest slept to the microsecond (NtDelayExecution, which Wine makes without its
// server). The kinds take turns, a tenth of the ticks each time, so that a change of the machine's
// load falls on all of them alike.
//
//   vormex-win32-timer-kinds [TICKS]     (500 of each by default)

#include "Periods.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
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
    // Milliseconds that the window timer is set to run out before the due time, the rest waited for
    // to the microsecond (0: the tick runs when the timer runs out).
    double leadMs = 0;
    double due = 0;
    double last = 0;
    std::vector<double> periods;
};
Run* run = nullptr;

using DelayCall = LONG(NTAPI*)(BOOLEAN, PLARGE_INTEGER);
DelayCall delayExecution = nullptr;

// Sleeps until `due` on nowMs()'s clock, in one call that Wine makes without its server.
void waitUntil(double due)
{
    const double wait = due - nowMs();
    if (wait <= 0)
        return;
    LARGE_INTEGER relative;
    relative.QuadPart = -LONGLONG(wait * 10000);
    delayExecution(FALSE, &relative);
}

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
        if (run->leadMs > 0)
            waitUntil(run->due);
        const double now = nowMs();
        if (run->last > 0)
            run->periods.push_back(now - run->last);
        run->last = now;
        scheduleNext(now);
        if (++run->ticks >= run->wanted)
            PostQuitMessage(0);
        else if (run->windowTimer)
            SetTimer(hwnd, kTimerId, UINT(std::max(0.0, run->due - run->leadMs - nowMs())), nullptr);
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

std::vector<double> windowTimer(HWND hwnd, int ticks, double leadMs = 0)
{
    Run measured;
    measured.wanted = ticks;
    measured.windowTimer = true;
    measured.leadMs = leadMs;
    measured.due = nowMs() + kPeriodMs;
    run = &measured;
    SetTimer(hwnd, kTimerId, UINT(kPeriodMs - leadMs), nullptr);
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
    delayExecution = reinterpret_cast<DelayCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDelayExecution")));
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = L"VormexTimerKinds";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowW(L"VormexTimerKinds", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    constexpr int kTurns = 10;
    const int each = std::max(2, ticks / kTurns);
    std::vector<double> setTimer, setTimerPeriod1, waitableTimer, early;
    const auto add = [](std::vector<double>& to, const std::vector<double>& periods) {
        to.insert(to.end(), periods.begin(), periods.end());
    };
    for (int turn = 0; turn < kTurns; ++turn) {
        add(setTimer, windowTimer(hwnd, each));
        timeBeginPeriod(1);
        add(setTimerPeriod1, windowTimer(hwnd, each));
        timeEndPeriod(1);
        add(waitableTimer, waitableTimerThread(hwnd, each));
        timeBeginPeriod(1);
        add(early, windowTimer(hwnd, each, 1));
        timeEndPeriod(1);
    }
    bool measured = printPeriods("SetTimer", setTimer);
    measured = printPeriods("SetTimer+timeBeginPeriod(1)", setTimerPeriod1) && measured;
    measured = printPeriods("waitable_timer_thread", waitableTimer) && measured;
    measured = printPeriods("SetTimer+timeBeginPeriod(1),1ms_early+exact_wait", early) && measured;
    return measured ? 0 : 1;
}
