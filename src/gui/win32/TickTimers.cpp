#include "gui/win32/TickTimers.h"

#include "gui/Window.h"
#include "gui/win32/Win32Platform.h"

namespace gui::win32 {

namespace {
    // Timer ids of a window: entry i of its ticks has id kFirstId + i.
    constexpr UINT_PTR kFirstId = 0x7100;
}

TickTimers::TickTimers(Win32Platform& platform, Window& window, HWND hwnd)
    : platform_(platform)
    , window_(window)
    , hwnd_(hwnd)
{
}

TickTimers::~TickTimers() { stop(); }

void TickTimers::start()
{
    stop();
    ticks_.start(window_, platform_.nowMs());
    count_ = ticks_.entries().size();
    for (std::size_t index = 0; index < count_; ++index)
        arm(index);
}

void TickTimers::stop()
{
    for (std::size_t index = 0; index < count_; ++index)
        KillTimer(hwnd_, kFirstId + index);
    ticks_.stop();
    count_ = 0;
}

void TickTimers::intervalChanged(Tick& tick)
{
    if (WindowTicks::Entry* entry = ticks_.intervalChanged(tick, platform_.nowMs()))
        arm(std::size_t(entry - ticks_.entries().data()));
}

bool TickTimers::owns(WPARAM timerId) const
{
    return timerId >= kFirstId && timerId < kFirstId + count_;
}

void TickTimers::arm(std::size_t index)
{
    const TickSchedule& schedule = ticks_.entries()[index].schedule;
    if (schedule.active())
        SetTimer(hwnd_, kFirstId + index, UINT(schedule.delay(platform_.nowMs())), nullptr);
    else
        KillTimer(hwnd_, kFirstId + index);
}

void TickTimers::timerFired(WPARAM timerId)
{
    // The next tick is armed before this one runs: the handler may change the interval (which
    // re-arms from this tick), stop the ticks or unload the window, and nothing of this object is
    // touched once it has returned.
    // Re-arming a timer replaces it: one call to the system per tick.
    const std::size_t index = timerId - kFirstId;
    WindowTicks::Entry& entry = ticks_.entries()[index];
    WindowTicks::fired(entry, platform_.nowMs());
    arm(index);
    platform_.deliverTick(window_, *entry.tick);
}

} // namespace gui::win32
