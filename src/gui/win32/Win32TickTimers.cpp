#include "gui/win32/Win32TickTimers.h"

#include "gui/win32/Win32Platform.h"

namespace gui::win32 {

namespace {
    // Timer ids of a window: timer i has id kFirstId + i.
    constexpr UINT_PTR kFirstId = 0x7100;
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
    timers_.push_back(std::move(fire));
    return int(timers_.size() - 1);
}

void Win32TickTimers::arm(int timer, int delayMs)
{
    // Arming an armed window timer replaces it.
    SetTimer(hwnd_, kFirstId + UINT_PTR(timer), UINT(delayMs), nullptr);
}

void Win32TickTimers::disarm(int timer) { KillTimer(hwnd_, kFirstId + UINT_PTR(timer)); }

void Win32TickTimers::destroy(int timer)
{
    disarm(timer);
    timers_[std::size_t(timer)] = nullptr;
    while (!timers_.empty() && !timers_.back())
        timers_.pop_back();
}

bool Win32TickTimers::timerFired(WPARAM timerId)
{
    if (timerId < kFirstId || timerId >= kFirstId + timers_.size())
        return false;
    const auto index = std::size_t(timerId - kFirstId);
    if (!timers_[index])
        return true;
    // A copy runs, so that the timer may go meanwhile.
    const std::function<void()> fire = timers_[index];
    HWND hwnd = hwnd_;
    const double firedAt = nowMs();
    fire();
    // The tick may have unloaded its window, which then went with its peer and this object:
    // nothing of them is touched unless the window is still there.
    if (!IsWindow(hwnd))
        return true;
    // The ticks due with this one run now, before the window is repainted once for all of them.
    while (ticks_.fireDueTogether(firedAt)) {
        if (!IsWindow(hwnd))
            break;
    }
    return true;
}

} // namespace gui::win32
