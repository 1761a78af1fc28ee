#include "gui/web/PageTicks.h"

#include "gui/web/Page.h"
#include "gui/web/WebPlatform.h"

namespace gui::web {

PageTicks::PageTicks(WebPlatform& platform, Window& window)
    : platform_(platform)
    , ticks_(platform, window, *this)
{
}

PageTicks::~PageTicks() { ticks_.stop(); }

double PageTicks::nowMs() const { return platform_.nowMs(); }

int PageTicks::create(std::function<void()> fire) { return platform_.addTimer(std::move(fire)); }

void PageTicks::arm(int timer, int delayMs) { page::armTimer(timer, delayMs); }

void PageTicks::disarm(int timer) { page::disarmTimer(timer); }

// The platform keeps a copy of a timer's callback while it runs, so a tick may stop its own timer.
void PageTicks::destroy(int timer) { platform_.removeTimer(timer); }

} // namespace gui::web
