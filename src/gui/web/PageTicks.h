#pragma once

#include "gui/qt/TickSchedule.h"

#include <vector>

namespace gui {
class Tick;
class Window;
}

namespace gui::web {

class WebPlatform;

// The ticks of one window on the page: one single-shot timeout per tick, re-armed for the tick's
// due time after every tick, so that the period does not drift and ticks never queue up.
class PageTicks {
public:
    PageTicks(WebPlatform& platform, Window& window);
    PageTicks(const PageTicks&) = delete;
    PageTicks& operator=(const PageTicks&) = delete;
    ~PageTicks();

    void start();
    void stop();
    // Called when a tick's Interval was written.
    void intervalChanged(Tick& tick);
    // Called when a message box has closed: the ticks that fell due while it was open are skipped
    // (the page turned them away) and every tick is armed again.
    void resume(double now);

private:
    struct Clock {
        Tick* tick;
        qt::TickSchedule schedule;
        int timer;
    };
    void arm(const Clock& clock);
    void fire(std::size_t index);

    WebPlatform& platform_;
    Window& window_;
    std::vector<Clock> clocks_;
};

} // namespace gui::web
