#include "gui/backend/TickTimers.h"

#include "gui/backend/Backend.h"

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
        ids_.push_back(timers_.create([this, index] { ranOut(index); }));
        arm(index);
    }
}

void TickTimers::stop()
{
    for (int id : ids_)
        timers_.destroy(id);
    ids_.clear();
    ticks_.stop();
}

void TickTimers::intervalChanged(const Tick& tick)
{
    if (WindowTicks::Entry* entry = ticks_.intervalChanged(tick, timers_.nowMs()))
        arm(std::size_t(entry - ticks_.entries().data()));
}

void TickTimers::hold()
{
    for (int id : ids_)
        timers_.disarm(id);
}

void TickTimers::resume()
{
    ticks_.skipHeld(timers_.nowMs());
    for (std::size_t index = 0; index < ticks_.entries().size(); ++index)
        arm(index);
}

void TickTimers::ranOut(std::size_t index)
{
    // Inside the dispatch the window's peer, and this object with it, stays even if a tick
    // unloads the window (which stops the ticks: none is left to run); once it has returned,
    // nothing here is touched. A tick already past whose own timer has not run yet runs here too.
    // One due within kTogetherMs after now runs here as well, once the toolkit has waited for its
    // due time if it keeps to them (waitUntil): the window repainted once and the program woken
    // once for both, yet no tick before its time.
    const double firedAt = timers_.nowMs();
    backend_.dispatch([this, index, firedAt] {
        fire(index);
        while (WindowTicks::Entry* entry = ticks_.earliest(firedAt + kTogetherMs)) {
            timers_.waitUntil(entry->schedule.due());
            fire(std::size_t(entry - ticks_.entries().data()));
        }
    });
}

void TickTimers::arm(std::size_t index)
{
    const TickSchedule& schedule = ticks_.entries()[index].schedule;
    if (schedule.active())
        timers_.armFor(ids_[index], schedule.delay(timers_.nowMs()), schedule.due());
    else
        timers_.disarm(ids_[index]);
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
