/*
 * Keeps one schedule per Tick element of a window and finds the one due next. Entry pointers and
 * indexes handed out last only until the next start() or stop(), which clear the list.
 */
#include "gui/backend/WindowTicks.h"

#include "gui/Window.h"

namespace gui {

void WindowTicks::start(const Window& window, double now)
{
    entries_.clear();
    for (const auto& element : window.elements()) {
        if (element->kind() != ElementKind::Tick)
            continue;
        auto& tick = static_cast<Tick&>(*element);
        Entry entry { &tick, {} };
        entry.schedule.start(now, tick.Interval);
        entries_.push_back(entry);
    }
}

WindowTicks::Entry* WindowTicks::intervalChanged(const Tick& tick, double now)
{
    for (Entry& entry : entries_) {
        if (entry.tick == &tick) {
            entry.schedule.intervalChanged(now, tick.Interval);
            return &entry;
        }
    }
    return nullptr;
}

void WindowTicks::fired(Entry& entry, double now) { entry.schedule.fired(now, entry.tick->Interval); }

void WindowTicks::skipHeld(double now)
{
    // With interval 50, due 100 and now 230, two whole beats are skipped and the next tick is due
    // at 250.
    for (Entry& entry : entries_)
        entry.schedule.skipTo(now, entry.tick->Interval);
}

WindowTicks::Entry* WindowTicks::earliest(double limit)
{
    Entry* best = nullptr;
    for (Entry& entry : entries_) {
        const TickSchedule& schedule = entry.schedule;
        // The strict comparison keeps the earlier entry on a tie; one due exactly at the limit
        // still counts.
        if (schedule.active() && schedule.due() <= limit && (!best || schedule.due() < best->schedule.due()))
            best = &entry;
    }
    return best;
}

} // namespace gui
