#include "gui/TickTimers.h"

#include "gui/Backend.h"

namespace gui {

TickTimers::TickTimers(Backend& backend, Window& window, Timers& timers)
    : backend_(backend)
    , window_(window)
    , timers_(timers)
{
}

TickTimers::~TickTimers() { stop(); }

void TickTimers::start()
{
    stop();
    ticks_.start(window_, timers_.nowMs());
    for (std::size_t index = 0; index < ticks_.entries().size(); ++index) {
        toolkitTimers_.push_back({ timers_.create([this, index] { ranOut(index); }) });
        arm(index);
    }
}

void TickTimers::stop()
{
    for (const Timer& timer : toolkitTimers_)
        timers_.destroy(timer.id);
    toolkitTimers_.clear();
    ticks_.stop();
}

void TickTimers::intervalChanged(const Tick& tick)
{
    if (WindowTicks::Entry* entry = ticks_.intervalChanged(tick, timers_.nowMs()))
        arm(std::size_t(entry - ticks_.entries().data()));
}

void TickTimers::hold()
{
    for (Timer& timer : toolkitTimers_) {
        timers_.disarm(timer.id);
        timer.period = 0;
    }
}

void TickTimers::resume()
{
    ticks_.skipHeld(timers_.nowMs());
    for (std::size_t index = 0; index < ticks_.entries().size(); ++index)
        arm(index);
}

bool TickTimers::fireDueTogether(double firedAt)
{
    WindowTicks::Entry* entry = ticks_.earliest(firedAt + kTogetherMs);
    if (!entry)
        return false;
    fire(std::size_t(entry - ticks_.entries().data()));
    return true;
}

void TickTimers::arm(std::size_t index)
{
    const WindowTicks::Entry& entry = ticks_.entries()[index];
    Timer& timer = toolkitTimers_[index];
    if (!entry.schedule.active()) {
        timers_.disarm(timer.id);
        timer.period = 0;
        return;
    }
    const int interval = entry.tick->Interval;
    if (onBeat(timer, interval, entry.schedule.due()))
        return;
    // A repeating timer armed for the delay rounded down runs out a little early; the tick runs
    // then all the same, and arms it again for a whole interval, which is on the beat from then on.
    const double now = timers_.nowMs();
    const int delay = entry.schedule.delay(now);
    timers_.arm(timer.id, delay);
    if (timers_.repeats()) {
        timer.period = delay;
        timer.nextAt = now + delay;
    }
}

bool TickTimers::onBeat(const Timer& timer, int interval, double due) const
{
    // Either its next run-out is the tick's, or it runs out once more for a tick that ran before
    // its timer did (with one due together) and then on the tick's due time.
    const auto near = [due](double at) { return at > due - kOnBeatMs && at < due + kOnBeatMs; };
    return timer.period > 0 && timer.period == interval && (near(timer.nextAt) || near(timer.nextAt + interval));
}

void TickTimers::ranOut(std::size_t index)
{
    Timer& timer = toolkitTimers_[index];
    if (timer.period > 0) {
        // A repeating timer runs on. Its run-out far before its tick is due comes for a tick that
        // has run already, with one due together before its timer ran out: nothing runs again.
        const double now = timers_.nowMs();
        timer.nextAt = now + timer.period;
        const WindowTicks::Entry& entry = ticks_.entries()[index];
        if (!entry.schedule.active() || entry.schedule.due() - now >= entry.tick->Interval / 2.0) {
            arm(index);
            return;
        }
    }
    fire(index);
}

void TickTimers::fire(std::size_t index)
{
    // The next tick is armed before this one runs: the handler may change the interval (which
    // re-arms from this tick), stop the ticks or unload the window, and nothing of this object is
    // touched once it has returned.
    WindowTicks::Entry& entry = ticks_.entries()[index];
    WindowTicks::fired(entry, timers_.nowMs());
    arm(index);
    backend_.deliverTick(window_, *entry.tick);
}

} // namespace gui
