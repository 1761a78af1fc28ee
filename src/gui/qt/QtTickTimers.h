#pragma once

#include "gui/backend/TickTimers.h"

#include <functional>
#include <vector>

class QObject;
class QTimer;

namespace gui::qt {

class QtPlatform;

// The ticks of one window on precise single-shot QTimers.
class QtTickTimers final : private TickTimers::Timers {
public:
    // The timers are children of `owner`, so that they go with the native window.
    QtTickTimers(QtPlatform& platform, Window& window, QObject& owner);
    ~QtTickTimers() override;

    // For the window peer, which passes its ticks on to them.
    TickTimers& ticks() { return ticks_; }

private:
    double nowMs() const override;
    int create(std::function<void()> fire) override;
    void arm(int timer, int delayMs) override;
    void disarm(int timer) override;
    void destroy(int timer) override;

    QtPlatform& platform_;
    QObject& owner_;
    std::vector<QTimer*> timers_;
    TickTimers ticks_;
};

} // namespace gui::qt
