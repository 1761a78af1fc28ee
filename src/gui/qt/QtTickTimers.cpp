#include "gui/qt/QtTickTimers.h"

#include "gui/qt/QtPlatform.h"

#include <QTimer>

namespace gui::qt {

QtTickTimers::QtTickTimers(QtPlatform& platform, Window& window, QObject& owner)
    : platform_(platform)
    , owner_(owner)
    , ticks_(platform, window, *this)
{
}

QtTickTimers::~QtTickTimers() { ticks_.stop(); }

double QtTickTimers::nowMs() const { return platform_.nowMs(); }

int QtTickTimers::create(std::function<void()> fire)
{
    auto* timer = new QTimer(&owner_);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [this, fire = std::move(fire)] { ranOut(fire); });
    timers_.push_back(timer);
    return int(timers_.size() - 1);
}

void QtTickTimers::ranOut(const std::function<void()>& fire)
{
    // One dispatch for them all, so that the window is repainted once when it returns, and not
    // once per tick. Inside it the window's peer, and this object with it, stays even if a tick
    // unloads the window; once it has returned, nothing here is touched.
    const double firedAt = nowMs();
    platform_.dispatch([this, &fire, firedAt] {
        fire();
        while (ticks_.fireDueTogether(firedAt)) { }
    });
}

void QtTickTimers::arm(int timer, int delayMs) { timers_[timer]->start(delayMs); }

void QtTickTimers::disarm(int timer) { timers_[timer]->stop(); }

void QtTickTimers::destroy(int timer)
{
    QTimer* doomed = timers_[timer];
    doomed->stop();
    doomed->disconnect();
    // A timer may go from inside its own tick: Qt deletes it once that has returned.
    doomed->deleteLater();
    timers_[timer] = nullptr;
    while (!timers_.empty() && !timers_.back())
        timers_.pop_back();
}

} // namespace gui::qt
