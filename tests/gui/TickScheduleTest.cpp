/*
 * Feeds made-up times to a tick's schedule and checks when the tick next falls due, whether it is
 * active and how long a timer is to wait for it. A schedule is started with a time and an
 * interval, and is then told of ticks fired, intervals changed and times held back. The test
 * passes in each time itself, in milliseconds, so no real clock is involved.
 */
#include "gui/backend/TickSchedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using gui::TickSchedule;

// One step of a tick's life: at `now`, the tick fires, its interval is changed, or the tick has
// been held back until then.
struct Step {
    double now;
    enum { Fire, SetInterval, HeldUntil } what;
    // Passed to the schedule with the step, which reckons the next due time from it.
    int interval;
};

struct Case {
    const char* what;
    int firstInterval;
    std::vector<Step> steps;
    double due;
};

// A tick a little late still counts from when it was due: fired at 43 for 40, the next is at 60,
// not 63. Fired at 75 for 20, more than an interval late, it starts afresh and the next is at 95.
// Holding keeps the rhythm however many ticks it spans: held until 65, the next is at 80, not 85.
TEST(TickScheduleTest, NextDueTimes)
{
    // Started at 0 ms every time.
    const Case cases[] = {
        { "the first tick is one interval after the start", 20, {}, 20 },
        { "on time, the next is one interval later", 20, { { 20, Step::Fire, 20 } }, 40 },
        { "late by a little, the rhythm is kept", 20, { { 20, Step::Fire, 20 }, { 43, Step::Fire, 20 } }, 60 },
        { "a fraction of a millisecond early is still that tick", 20, { { 19.6, Step::Fire, 20 } }, 40 },
        { "late by a whole interval, missed ticks are not made up", 20, { { 75, Step::Fire, 20 } }, 95 },
        { "a longer interval counts from the last tick", 420, { { 420, Step::Fire, 420 }, { 500, Step::SetInterval, 600 } },
            1020 },
        { "a shorter interval counts from the last tick", 420,
            { { 420, Step::Fire, 420 }, { 500, Step::SetInterval, 400 } }, 820 },
        { "a shorter interval already overdue falls due at once", 420,
            { { 420, Step::Fire, 420 }, { 700, Step::SetInterval, 100 } }, 700 },
        { "an interval changed before the first tick counts from the start", 420, { { 100, Step::SetInterval, 400 } },
            400 },
        { "the interval that the tick fired with applies", 420, { { 420, Step::Fire, 400 } }, 820 },
        { "held until before it falls due, it falls due as it would have", 20, { { 15, Step::HeldUntil, 20 } }, 20 },
        { "held over three ticks, the next falls on the same rhythm", 20, { { 65, Step::HeldUntil, 20 } }, 80 },
        { "held until the moment of a tick, that tick is held too", 20, { { 60, Step::HeldUntil, 20 } }, 80 },
        { "held after a late tick, the rhythm kept by that tick goes on", 20,
            { { 20, Step::Fire, 20 }, { 43, Step::Fire, 20 }, { 130, Step::HeldUntil, 20 } }, 140 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TickSchedule schedule;
        schedule.start(0, c.firstInterval);
        for (const Step& step : c.steps) {
            if (step.what == Step::Fire)
                schedule.fired(step.now, step.interval);
            else if (step.what == Step::SetInterval)
                schedule.intervalChanged(step.now, step.interval);
            else
                schedule.skipTo(step.now, step.interval);
        }
        EXPECT_TRUE(schedule.active());
        EXPECT_DOUBLE_EQ(schedule.due(), c.due);
    }
}

TEST(TickScheduleTest, AnIntervalOfZeroStopsTheTickUntilAPositiveOne)
{
    TickSchedule schedule;
    schedule.start(0, 50);
    schedule.intervalChanged(10, 0);
    EXPECT_FALSE(schedule.active());
    // The start at 0 outlasts the stop, so the tick is due at 50 and not at 80.
    schedule.intervalChanged(30, 50);
    EXPECT_TRUE(schedule.active());
    EXPECT_DOUBLE_EQ(schedule.due(), 50);
}

TEST(TickScheduleTest, DelayIsWholeMillisecondsAndNeverNegative)
{
    struct Row {
        double now;
        int delay;
    };
    TickSchedule schedule;
    schedule.start(0, 20);
    // The time left is rounded down: 15.6 at 4.4 and 15.4 at 4.6 both give 15. At 27 the due time
    // is 7 past, which gives 0.
    for (const Row row : { Row { 0, 20 }, Row { 4.4, 15 }, Row { 4.6, 15 }, Row { 19.9, 0 }, Row { 20, 0 }, Row { 27, 0 } }) {
        SCOPED_TRACE(row.now);
        EXPECT_EQ(schedule.delay(row.now), row.delay);
    }
}

} // namespace
