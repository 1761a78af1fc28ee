#pragma once

#include "gui/backend/TickSchedule.h"

#include <vector>

namespace gui {

class Tick;
class Window;

// The ticks of one window, each with its schedule, in the order the ticks were created. A backend
// keeps one per window peer and arms one timer per entry from its due time; a virtual clock fires
// the earliest due instead.
class WindowTicks {
public:
    struct Entry {
        Tick* tick;
        TickSchedule schedule;
    };

    // Called by WindowPeer::startTicks: every tick of the window counts from `now`.
    void start(const Window& window, double now);
    // Called by WindowPeer::stopTicks and close: no entry is left.
    void stop() { entries_.clear(); }
    // Called when the tick's Interval was written; returns its entry, null while stopped.
    Entry* intervalChanged(const Tick& tick, double now);
    // Called when the entry's tick is about to run at `now`: schedules the next one, with the
    // interval the tick has now.
    static void fired(Entry& entry, double now);
    // Called when the ticks were held back until `now`: every tick skips what fell due meanwhile
    // and keeps its rhythm.
    void skipHeld(double now);

    // The active entry due first, no later than `limit`; of two due together, the one created
    // first. Null if none.
    Entry* earliest(double limit);

    std::vector<Entry>& entries() { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace gui
