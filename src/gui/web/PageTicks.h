#pragma once

#include "gui/backend/TickTimers.h"

#include <functional>

namespace gui::web {

class WebPlatform;

// The ticks of one window on the page's single-shot timeouts.
class PageTicks final : private TickTimers::Timers {
public:
    PageTicks(WebPlatform& platform, Window& window);
    ~PageTicks() override;

    // For the window peer, which passes its ticks on to them.
    TickTimers& ticks() { return ticks_; }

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
