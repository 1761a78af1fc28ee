#pragma once

#include "gui/backend/WindowTicks.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace gui {

class Backend;
class Tick;
class Window;

// The ticks of one window on a toolkit's timers: one single-shot timer per tick, armed for the
// tick's due time after every tick, so that the period does not drift and ticks never queue up.
// A window peer owns one and passes startTicks, stopTicks and interval writes on to it. When a
// timer runs out, its tick runs, and so do the ticks that fall due with it (20 and 50 ms every
// 100 ms), all in one dispatch: the window is repainted once for them, not once each, and the
// program is not woken again a moment later.
class TickTimers {
public:
    // Ticks due this close after one that ran are run with it; each toolkit timer rounds its
    // delay to whole milliseconds, so that two ticks due at the same moment run out up to a
    // millisecond apart.
    static constexpr double kTogetherMs = 1;

    // What a toolkit gives: single-shot timers on a steady clock, named by a number of its own.
    class Timers {
    public:
        virtual ~Timers() = default;
        // Milliseconds of a steady clock.
        virtual double nowMs() const = 0;
        // A new timer, not armed, that calls `fire` each time it runs out. Once `fire` has
        // returned, the window may be gone, and the timers with it: touch nothing of them unless
        // the window is still there.
        virtual int create(std::function<void()> fire) = 0;
        // Runs out once, `delayMs` from now (0: as soon as the event loop is free); re-arming an
        // armed timer moves it.
        virtual void arm(int timer, int delayMs) = 0;
        // As arm, with the due time that `delayMs` was rounded down from, on nowMs()'s clock, for
        // a toolkit whose timer can be kept to less than a millisecond.
        virtual void armFor(int timer, int delayMs, double /*dueMs*/) { arm(timer, delayMs); }
        // Called before a tick runs with another that ran out first, when it falls due up to
        // kTogetherMs after now: a toolkit whose ticks never run early waits here until `dueMs`;
        // the others run it at once.
        virtual void waitUntil(double /*dueMs*/) { }
        virtual void disarm(int timer) = 0;
        // The timer goes for good; may be called from inside its own `fire`.
        virtual void destroy(int timer) = 0;
    };

    TickTimers(Backend& backend, Window& window, Timers& timers);
    TickTimers(const TickTimers&) = delete;
    TickTimers& operator=(const TickTimers&) = delete;
    ~TickTimers();

    // Called by WindowPeer::startTicks: every tick counts from now.
    void start();
    // Called by WindowPeer::stopTicks and close.
    void stop();
    // Called by WindowPeer::tickChanged: the tick's Interval was written.
    void intervalChanged(const Tick& tick);
    // Called when a message box opens: a tick would be dropped while it is open, so no timer runs
    // (the program sleeps while the box waits).
    void hold();
    // Called once the box has closed: the ticks that fell due meanwhile are not made up, every
    // tick goes on in its rhythm and every timer is armed again.
    void resume();

private:
    void arm(std::size_t index);
    // The entry's timer ran out: its tick, then those due with it, in one dispatch.
    void ranOut(std::size_t index);
    void fire(std::size_t index);

    Backend& backend_;
    Window& window_;
    Timers& timers_;
    WindowTicks ticks_;
    // The toolkit's timer of each entry of ticks_.
    std::vector<int> ids_;
};

} // namespace gui
