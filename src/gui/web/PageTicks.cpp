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
    const double now = platform_.nowMs();
    for (const auto& element : window_.elements()) {
        if (element->kind() != ElementKind::Tick)
            continue;
        auto& tick = static_cast<Tick&>(*element);
        const std::size_t index = clocks_.size();
        const int timer = platform_.addTimer([this, index] { fire(index); });
        clocks_.push_back({ &tick, {}, timer });
        clocks_.back().schedule.start(now, tick.Interval);
        arm(clocks_.back());
    }
}

void PageTicks::stop()
{
    for (const Clock& clock : clocks_)
        platform_.removeTimer(clock.timer);
    clocks_.clear();
}

void PageTicks::intervalChanged(Tick& tick)
{
    for (Clock& clock : clocks_) {
        if (clock.tick == &tick) {
            clock.schedule.intervalChanged(platform_.nowMs(), tick.Interval);
            arm(clock);
        }
    }
}

void PageTicks::resume(double now)
{
    for (Clock& clock : clocks_) {
        if (clock.schedule.active() && clock.schedule.due() <= now)
            clock.schedule.fired(now, clock.tick->Interval);
        arm(clock);
    }
}

void PageTicks::arm(const Clock& clock)
{
    if (clock.schedule.active())
        page::armTimer(clock.timer, clock.schedule.delay(platform_.nowMs()));
    else
        page::disarmTimer(clock.timer);
}

void PageTicks::fire(std::size_t index)
{
    // The next tick is armed before this one runs: the handler may change the interval (which
    // re-arms from this tick), stop the ticks or unload the window, and nothing of this object is
    // touched once it has returned.
    Clock& clock = clocks_[index];
    clock.schedule.fired(platform_.nowMs(), clock.tick->Interval);
    arm(clock);
    Window& window = window_;
    Tick& tick = *clock.tick;
    platform_.dispatch([&window, &tick] { window.deliverTick(tick); });
}

} // namespace gui::web
