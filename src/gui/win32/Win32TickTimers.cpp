#include "gui/win32/Win32TickTimers.h"

#include "gui/win32/BeneathWin32.h"
#include "gui/win32/Win32Platform.h"

namespace gui::win32 {

namespace {
    // Timer ids of a window: timer i has id kFirstId + i.
    constexpr UINT_PTR kFirstId = 0x7100;
    // A timer runs out up to a millisecond before its due time, its delay being rounded down; one
    // that runs out sooner than this before it (never seen) runs its tick at once, as it always did.
    constexpr double kLongestWaitMs = 2;
}

Win32TickTimers::Win32TickTimers(Win32Platform& platform, Window& window, HWND hwnd)
    : platform_(platform)
    , hwnd_(hwnd)
    , ticks_(platform, window, *this)
{
}

Win32TickTimers::~Win32TickTimers() { ticks_.stop(); }

double Win32TickTimers::nowMs() const { return platform_.nowMs(); }

int Win32TickTimers::create(std::function<void()> fire)
{
    timers_.push_back({ std::move(fire), false });
    return int(timers_.size() - 1);
}

void Win32TickTimers::arm(int timer, int delayMs) { armFor(timer, delayMs, nowMs() + delayMs); }

void Win32TickTimers::armFor(int timer, int delayMs, double dueMs)
{
    // Arming an armed window timer replaces it: one call to the system per tick.
    timers_[std::size_t(timer)].armed = true;
    timers_[std::size_t(timer)].due = dueMs;
    SetTimer(hwnd_, kFirstId + UINT_PTR(timer), UINT(delayMs), nullptr);
}

void Win32TickTimers::disarm(int timer)
{
    timers_[std::size_t(timer)].armed = false;
    KillTimer(hwnd_, kFirstId + UINT_PTR(timer));
}

void Win32TickTimers::destroy(int timer)
{
    disarm(timer);
    timers_[std::size_t(timer)].fire = nullptr;
    while (!timers_.empty() && !timers_.back().fire)
        timers_.pop_back();
}

void Win32TickTimers::waitUntil(double dueMs)
{
    for (double early = dueMs - nowMs(); early > 0 && early <= kLongestWaitMs; early = dueMs - nowMs())
        sleepFor(early);
}

bool Win32TickTimers::timerFired(WPARAM timerId)
{
    if (timerId < kFirstId || timerId >= kFirstId + timers_.size())
        return false;
    const auto index = std::size_t(timerId - kFirstId);
    if (!timers_[index].fire)
        return true;
    // A window timer runs on until it is killed; this one runs out once, unless the tick arms it
    // again (as it does, before it runs). A copy runs, so that the timer may go meanwhile.
    timers_[index].armed = false;
    waitUntil(timers_[index].due);
    const std::function<void()> fire = timers_[index].fire;
    HWND hwnd = hwnd_;
    fire();
    // The tick may have unloaded its window, which then went with its peer and this object:
    // nothing of them is touched unless the window is still there.
    if (IsWindow(hwnd) && index < timers_.size() && !timers_[index].armed)
        KillTimer(hwnd, timerId);
    return true;
}

} // namespace gui::win32
