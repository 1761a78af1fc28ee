/*
 * Runs the tick schedule on times the tests pass in, so no real clock is involved. After start(),
 * earliest(limit) gives the entry due first, up to and including the limit, and fired() moves that
 * entry on to its next due time.
 */
#include "BareWindow.h"

#include "gui/backend/WindowTicks.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTicksTest, TheEarliestDueTickComesFirstAndATieGoesToTheFirstMade)
{
    BareWindow window;
    auto& slow = window.addElement<gui::Tick>("slow", 60);
    auto& fast = window.addElement<gui::Tick>("fast", 20);
    // An interval of 0 still gets an entry, but it never comes due.
    auto& stopped = window.addElement<gui::Tick>("stopped", 0);
    gui::WindowTicks ticks;
    ticks.start(window, 0);
    ASSERT_EQ(ticks.entries().size(), 3U);

    struct Row {
        double limit;
        gui::Tick* next;
    };
    // fast fires at 20, 40 and 60, slow at 60: at 60 the tie goes to slow, made first.
    for (const Row row : { Row { 19, nullptr }, Row { 20, &fast }, Row { 40, &fast }, Row { 60, &slow }, Row { 60, &fast },
             Row { 79, nullptr } }) {
        SCOPED_TRACE(row.limit);
        gui::WindowTicks::Entry* entry = ticks.earliest(row.limit);
        ASSERT_EQ(entry ? entry->tick : nullptr, row.next);
        // Firing at the due time itself takes fast from 20 to 40, 60 and then 80, and slow from 60
        // to 120, which is why a limit of 79 finds nothing.
        if (entry)
            gui::WindowTicks::fired(*entry, entry->schedule.due());
    }
    EXPECT_NE(ticks.earliest(1e9)->tick, &stopped);
}

TEST(WindowTicksTest, AChangedIntervalReschedulesOnlyWhileTheTicksRun)
{
    BareWindow window;
    auto& tick = window.addElement<gui::Tick>("tick", 420);
    gui::WindowTicks ticks;
    ticks.start(window, 0);
    tick.Interval = 50;
    gui::WindowTicks::Entry* entry = ticks.intervalChanged(tick, 10);
    ASSERT_NE(entry, nullptr);
    // Counted from the start at 0, not from the change at 10, which would give 60.
    EXPECT_DOUBLE_EQ(entry->schedule.due(), 50);
    // The interval the tick has when it runs sets the next due time.
    tick.Interval = 30;
    // No intervalChanged call went before: firing reads the new 30 itself, and 50 + 30 is 80.
    gui::WindowTicks::fired(*entry, 50);
    EXPECT_DOUBLE_EQ(entry->schedule.due(), 80);

    ticks.stop();
    EXPECT_EQ(ticks.intervalChanged(tick, 60), nullptr);
    EXPECT_EQ(ticks.earliest(1e9), nullptr);
}

} // namespace
