/*
 * Runs one window's ticks on single-shot QTimers, known to the tick logic by their index in
 * timers_. The vector only borrows them, since they're children of owner_.
 */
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
    QObject::connect(timer, &QTimer::timeout, std::move(fire));
    timers_.push_back(timer);
    return int(timers_.size() - 1);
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
    // The slot is emptied, not erased, so that higher numbers stay valid. With timers 0, 1 and 2,
    // destroying 1 leaves a gap; destroying 2 then drops both, and the next create() returns 1.
    timers_[timer] = nullptr;
    while (!timers_.empty() && !timers_.back())
        timers_.pop_back();
}

} // namespace gui::qt
