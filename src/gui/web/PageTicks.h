#pragma once

#include "gui/TickTimers.h"

#include <functional>

namespace gui::web {

class WebPlatform;

// The ticks of one window on the page's single-shot timeouts.
class PageTicks final : private TickTimers::Timers {
public:
    PageTicks(WebPlatform& platform, Window& window);
    ~PageTicks() override;

    void start() { ticks_.start(); }
    void stop() { ticks_.stop(); }
    void intervalChanged(const Tick& tick) { ticks_.intervalChanged(tick); }
    // Called when a message box has closed: the ticks that fell due while it was open were turned
    // away by the page; they are not made up, and every tick is armed again.
    void resume() { ticks_.resume(); }

private:
    double nowMs() const override;
    int create(std::function<void()> fire) override;
    void arm(int timer, int delayMs) override;
    void disarm(int timer) override;
    void destroy(int timer) override;

    WebPlatform& platform_;
    TickTimers ticks_;
};

} // namespace gui::web
