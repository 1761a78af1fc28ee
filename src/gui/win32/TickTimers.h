#pragma once

#include "gui/WindowTicks.h"

#include <windows.h>

namespace gui {
class Tick;
class Window;
}

namespace gui::win32 {

class Win32Platform;

// The ticks of one window: one single-shot window timer (SetTimer) per tick, re-armed for the
// tick's due time after every tick, so that the period does not drift and ticks never queue up.
// The platform asks Windows for 1 ms timer resolution while it runs.
class TickTimers {
public:
    TickTimers(Win32Platform& platform, Window& window, HWND hwnd);
    TickTimers(const TickTimers&) = delete;
    TickTimers& operator=(const TickTimers&) = delete;
    ~TickTimers();

    void start();
    void stop();
    // Called when a tick's Interval was written.
    void intervalChanged(Tick& tick);

    // Called for the window's WM_TIMER messages.
    bool owns(WPARAM timerId) const;
    void timerFired(WPARAM timerId);

private:
    void arm(std::size_t index);

    Win32Platform& platform_;
    Window& window_;
    HWND hwnd_;
    WindowTicks ticks_;
    // How many timers are armed: the ticks' entries while they run.
    std::size_t count_ = 0;
};

} // namespace gui::win32
