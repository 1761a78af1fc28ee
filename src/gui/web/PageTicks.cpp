#include "gui/web/PageTicks.h"

#include "gui/Window.h"
#include "gui/web/Page.h"
#include "gui/web/WebPlatform.h"

namespace gui::web {

PageTicks::PageTicks(WebPlatform& platform, Window& window)
    : platform_(platform)
    , window_(window)
{
}

PageTicks::~PageTicks() { stop(); }

void PageTicks::start()
{
    stop();
    ticks_.start(window_, platform_.nowMs());
    for (std::size_t index = 0; index < ticks_.entries().size(); ++index) {
        timers_.push_back(platform_.addTimer([this, index] { fire(index); }));
        arm(index);
    }
}

void PageTicks::stop()
{
    for (int timer : timers_)
        platform_.removeTimer(timer);
    timers_.clear();
    ticks_.stop();
}

void PageTicks::intervalChanged(Tick& tick)
{
    if (WindowTicks::Entry* entry = ticks_.intervalChanged(tick, platform_.nowMs()))
        arm(std::size_t(entry - ticks_.entries().data()));
}

void PageTicks::resume(double now)
{
    for (std::size_t index = 0; index < ticks_.entries().size(); ++index) {
        WindowTicks::Entry& entry = ticks_.entries()[index];
        if (entry.schedule.active() && entry.schedule.due() <= now)
            WindowTicks::fired(entry, now);
        arm(index);
    }
}

void PageTicks::arm(std::size_t index)
{
    const TickSchedule& schedule = ticks_.entries()[index].schedule;
    if (schedule.active())
        page::armTimer(timers_[index], schedule.delay(platform_.nowMs()));
    else
        page::disarmTimer(timers_[index]);
}

void PageTicks::fire(std::size_t index)
{
    // The next tick is armed before this one runs: the handler may change the interval (which
    // re-arms from this tick), stop the ticks or unload the window, and nothing of this object is
    // touched once it has returned.
    WindowTicks::Entry& entry = ticks_.entries()[index];
    WindowTicks::fired(entry, platform_.nowMs());
    arm(index);
    platform_.deliverTick(window_, *entry.tick);
}

} // namespace gui::web
