#include "gui/qt/TickTimers.h"

#include "gui/Window.h"
#include "gui/qt/QtPlatform.h"

#include <QTimer>

namespace gui::qt {

TickTimers::TickTimers(QtPlatform& platform, Window& window, QObject& owner)
    : platform_(platform)
    , window_(window)
    , owner_(owner)
{
}

TickTimers::~TickTimers() { stop(); }

void TickTimers::start()
{
    stop();
    ticks_.start(window_, platform_.nowMs());
    for (std::size_t index = 0; index < ticks_.entries().size(); ++index) {
        auto* timer = new QTimer(&owner_);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, [this, index] { fire(index); });
        timers_.push_back(timer);
        arm(index);
    }
}

void TickTimers::stop()
{
    for (QTimer* timer : timers_) {
        timer->stop();
        timer->disconnect();
        // A timer may be stopped from inside its own tick: let Qt delete it once that has returned.
        timer->deleteLater();
    }
    timers_.clear();
    ticks_.stop();
}

void TickTimers::intervalChanged(Tick& tick)
{
    if (WindowTicks::Entry* entry = ticks_.intervalChanged(tick, platform_.nowMs()))
        arm(std::size_t(entry - ticks_.entries().data()));
}

void TickTimers::hold()
{
    for (QTimer* timer : timers_)
        timer->stop();
}

void TickTimers::resume()
{
    ticks_.skipHeld(platform_.nowMs());
    for (std::size_t index = 0; index < timers_.size(); ++index)
        arm(index);
}

void TickTimers::arm(std::size_t index)
{
    const TickSchedule& schedule = ticks_.entries()[index].schedule;
    if (schedule.active())
        timers_[index]->start(schedule.delay(platform_.nowMs()));
    else
        timers_[index]->stop();
}

void TickTimers::fire(std::size_t index)
{
    // The next tick is armed before this one runs: the handler may change the interval (which
    // re-arms from this tick), stop the ticks or unload the window, and nothing of this object is
    // touched once it has returned.
    WindowTicks::Entry& entry = ticks_.entries()[index];
    WindowTicks::fired(entry, platform_.nowMs());
    arm(index);
    platform_.deliverTick(window_, *entry.tick);
}

} // namespace gui::qt
