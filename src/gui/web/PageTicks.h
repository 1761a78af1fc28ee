#pragma once

#include "gui/WindowTicks.h"

#include <cstddef>
#include <vector>

namespace gui {
class Tick;
class Window;
}

namespace gui::web {

class WebPlatform;

// The ticks of one window on the page: one single-shot timeout per tick, armed for the tick's due
// time after every tick, so that the period does not drift and ticks never queue up.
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
    // Called when a message box has closed: the ticks that fell due while it was open were turned
    // away by the page; they are not made up, and every tick is armed again.
    void resume(double now);

private:
    void arm(std::size_t index);
    void fire(std::size_t index);

    WebPlatform& platform_;
    Window& window_;
    WindowTicks ticks_;
    // The page's timer for each entry of ticks_.
    std::vector<int> timers_;
};

} // namespace gui::web
