#pragma once

#include "gui/WindowTicks.h"

#include <vector>

class QObject;
class QTimer;

namespace gui {
class Tick;
class Window;
}

namespace gui::qt {

class QtPlatform;

// The ticks of one window: one precise single-shot QTimer per tick, re-armed for the tick's due
// time after every tick, so that the period does not drift and ticks never queue up.
class TickTimers {
public:
    // The timers are children of `owner`, so that they go with the native window.
    TickTimers(QtPlatform& platform, Window& window, QObject& owner);
    TickTimers(const TickTimers&) = delete;
    TickTimers& operator=(const TickTimers&) = delete;
    ~TickTimers();

    void start();
    void stop();
    // Called when a tick's Interval was written.
    void intervalChanged(Tick& tick);
    // No timer runs between the two; then every tick goes on in its rhythm.
    void hold();
    void resume();

private:
    // The timer of entry `index` of ticks_.
    void arm(std::size_t index);
    void fire(std::size_t index);

    QtPlatform& platform_;
    Window& window_;
    QObject& owner_;
    WindowTicks ticks_;
    std::vector<QTimer*> timers_;
};

} // namespace gui::qt
