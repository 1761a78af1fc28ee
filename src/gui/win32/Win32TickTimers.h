#pragma once

#include "gui/backend/TickTimers.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace gui::win32 {

class Win32Platform;

// The ticks of one window on window timers (SetTimer on the window, WM_TIMER), one per tick, each
// armed for its tick's due time. The platform asks Windows for 1 ms timer resolution while it runs;
// a timer that runs out before its due time (its delay is in whole milliseconds, rounded down)
// waits for the rest before its tick runs, and so does a tick run with it, so that no tick runs
// early.
class Win32TickTimers final : private TickTimers::Timers {
public:
    Win32TickTimers(Win32Platform& platform, Window& window, HWND hwnd);
    ~Win32TickTimers() override;

    // For the window peer, which passes its ticks on to them.
    TickTimers& ticks() { return ticks_; }

    // Called for the window's WM_TIMER messages; false for a timer that is not one of these.
    bool timerFired(WPARAM timerId);

private:
    struct Timer {
        std::function<void()> fire;
        bool armed = false;
        // When its tick falls due, on nowMs()'s clock.
        double due = 0;
    };

    double nowMs() const override;
    int create(std::function<void()> fire) override;
    void arm(int timer, int delayMs) override;
    void armFor(int timer, int delayMs, double dueMs) override;
    void waitUntil(double dueMs) override;
    void disarm(int timer) override;
    void destroy(int timer) override;

    Win32Platform& platform_;
    HWND hwnd_;
    std::vector<Timer> timers_;
    TickTimers ticks_;
};

} // namespace gui::win32
