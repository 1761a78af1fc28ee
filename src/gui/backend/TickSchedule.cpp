#include "gui/backend/TickSchedule.h"

#include <algorithm>
#include <cmath>

namespace gui {

void TickSchedule::start(double now, int interval)
{
    last_ = now;
    scheduleAfterLast(now, interval);
}

void TickSchedule::intervalChanged(double now, int interval) { scheduleAfterLast(now, interval); }

void TickSchedule::fired(double now, int interval)
{
    // A timer may also fire a fraction of a millisecond early; that is still this tick.
    last_ = now - due_ < interval ? due_ : now;
    scheduleAfterLast(now, interval);
}

void TickSchedule::skipTo(double now, int interval)
{
    if (!active_ || interval <= 0 || due_ > now)
        return;
    const double beats = std::floor((now - due_) / interval);
    last_ = due_ + beats * interval;
    due_ = last_ + interval;
}

void TickSchedule::scheduleAfterLast(double now, int interval)
{
    // An interval of zero or less stops the tick until a positive one is set.
    active_ = interval > 0;
    due_ = active_ ? std::max(last_ + interval, now) : now;
}

int TickSchedule::delay(double now) const { return std::max(0, int(std::floor(due_ - now))); }

} // namespace gui
