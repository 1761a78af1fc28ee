#pragma once

namespace gui {

// When one tick is due, in milliseconds of a steady clock. The first tick falls one interval after
// the start; a changed interval does not restart the countdown, the next tick falls one new
// interval after the last one. A tick that is late keeps the rhythm of the ticks before it, so the
// period does not drift; one that is late by a whole interval or more starts a new rhythm from now,
// so missed ticks are neither queued nor made up.
class TickSchedule {
public:
    void start(double now, int interval);
    void intervalChanged(double now, int interval);
    // The tick ran at `now`; schedules the next one.
    void fired(double now, int interval);
    // The tick was held back until `now` (a message box was open): none of the ticks that fell
    // due meanwhile runs, and the next one falls on the old rhythm's first beat after `now`.
    void skipTo(double now, int interval);

    bool active() const { return active_; }
    double due() const { return due_; }
    // Whole milliseconds from `now` until the tick is due, rounded down (the timer itself is a little
    // late, never early) and never negative.
    int delay(double now) const;

private:
    void scheduleAfterLast(double now, int interval);

    bool active_ = false;
    double last_ = 0;
    double due_ = 0;
};

} // namespace gui
