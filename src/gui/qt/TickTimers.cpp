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
    const double now = platform_.nowMs();
    for (const auto& element : window_.elements()) {
        if (element->kind() != ElementKind::Tick)
            continue;
        auto& tick = static_cast<Tick&>(*element);
        auto clock = std::make_unique<Clock>(Clock { &tick, {}, new QTimer(&owner_) });
        clock->timer->setSingleShot(true);
        clock->timer->setTimerType(Qt::PreciseTimer);
        Clock* raw = clock.get();
        QObject::connect(clock->timer, &QTimer::timeout, [this, raw] { fire(*raw); });
        clock->schedule.start(now, tick.Interval);
        arm(*clock);
        clocks_.push_back(std::move(clock));
    }
}

void TickTimers::stop()
{
    for (auto& clock : clocks_) {
        clock->timer->stop();
        clock->timer->disconnect();
        // A timer may be stopped from inside its own tick: let Qt delete it once that has returned.
        clock->timer->deleteLater();
    }
    clocks_.clear();
}

void TickTimers::intervalChanged(Tick& tick)
{
    for (auto& clock : clocks_) {
        if (clock->tick == &tick) {
            clock->schedule.intervalChanged(platform_.nowMs(), tick.Interval);
            arm(*clock);
        }
    }
}

void TickTimers::arm(Clock& clock)
{
    if (clock.schedule.active())
        clock.timer->start(clock.schedule.delay(platform_.nowMs()));
    else
        clock.timer->stop();
}

void TickTimers::fire(Clock& clock)
{
    // The next tick is armed before this one runs: the handler may change the interval (which
    // re-arms from this tick), stop the ticks or unload the window, and nothing of this object is
    // touched once it has returned.
    clock.schedule.fired(platform_.nowMs(), clock.tick->Interval);
    arm(clock);
    Window& window = window_;
    Tick& tick = *clock.tick;
    platform_.dispatch([&window, &tick] { window.deliverTick(tick); });
}

} // namespace gui::qt
