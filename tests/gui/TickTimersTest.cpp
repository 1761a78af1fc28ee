#include "ManualTimers.h"

#include "gui/TickTimers.h"
#include "gui/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

class TwoTicks : public gui::Window {
public:
    explicit TwoTicks(gui::Platform& platform)
        : gui::Window(platform, "ticks", gui::WindowStyle::Playfield)
        , fast(add<gui::Tick>("fast", 20))
        , slow(add<gui::Tick>("slow", 420))
    {
        fast.onTick = [this] { log.push_back("fast"); };
        slow.onTick = [this] { log.push_back("slow"); };
    }
    gui::Tick& fast;
    gui::Tick& slow;
    std::vector<std::string> log;
};

struct TickTimersTest : ::testing::Test {
    gui::headless::HeadlessPlatform platform;
    TwoTicks& window = platform.load<TwoTicks>();
    ManualTimers toolkit;
    gui::TickTimers ticks { platform, window, toolkit };
};

TEST_F(TickTimersTest, EachTickHasItsTimerArmedForItsDueTimeAfterEveryTick)
{
    toolkit.now = 5;
    ticks.start();
    ASSERT_EQ(toolkit.timers.size(), 2U);
    EXPECT_EQ(toolkit.timers[0].delay, 20);
    EXPECT_EQ(toolkit.timers[1].delay, 420);
    // Late by 3 ms: the tick runs, and the next is armed to keep the rhythm (due at 45).
    toolkit.runOut(0, 28);
    EXPECT_EQ(window.log, std::vector<std::string> { "fast" });
    EXPECT_TRUE(toolkit.timers[0].armed);
    EXPECT_EQ(toolkit.timers[0].delay, 17);
}

TEST_F(TickTimersTest, TheNextTickIsArmedBeforeTheHandlerRunsSoThatTheHandlerMayChangeIt)
{
    ticks.start();
    bool armedWhileRunning = false;
    window.fast.onTick = [&] {
        armedWhileRunning = toolkit.timers[0].armed;
        window.fast.Interval = 0;
        ticks.intervalChanged(window.fast);
    };
    toolkit.runOut(0, 20);
    EXPECT_TRUE(armedWhileRunning);
    EXPECT_FALSE(toolkit.timers[0].armed) << "an interval of 0 stops the tick";
    window.fast.Interval = 50;
    toolkit.now = 30;
    ticks.intervalChanged(window.fast);
    EXPECT_TRUE(toolkit.timers[0].armed);
    EXPECT_EQ(toolkit.timers[0].delay, 40) << "one new interval after the last tick, at 20";
}

TEST_F(TickTimersTest, AHandlerThatUnloadsItsWindowStopsEveryTimerFromInsideItsOwn)
{
    ticks.start();
    window.fast.onTick = [&] {
        ticks.stop();
        window.unload();
    };
    toolkit.runOut(0, 20);
    EXPECT_TRUE(toolkit.timers[0].destroyed);
    EXPECT_TRUE(toolkit.timers[1].destroyed);
    EXPECT_TRUE(platform.hasEnded());
}

TEST(TickTimersTogetherTest, TicksThatFallDueTogetherRunOneAfterTheOtherBeforeTheToolkitGoesOn)
{
    struct Case {
        const char* name;
        int slowInterval;
        double fastRunsOutAt; // the fast tick's 21st, due at 420
        std::vector<std::string> ran;
        int slowDelayAfter; // the slow timer's delay once all has run (422: as armed at the start)
    };
    const Case cases[] = {
        { "both due at 420, the fast timer a little late", 420, 420.4, { "fast", "slow" }, 419 },
        { "both due at 420, the fast timer a little early", 420, 419.6, { "fast", "slow" }, 420 },
        { "the slow one due within a millisecond after", 421, 420.2, { "fast", "slow" }, 421 },
        { "the slow one due two milliseconds after: its own timer runs it", 422, 420.2, { "fast" }, 422 },
        { "the slow one already past, its timer not yet run", 410, 420.2, { "fast", "slow" }, 399 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui::headless::HeadlessPlatform platform;
        TwoTicks& window = platform.load<TwoTicks>();
        window.slow.Interval = c.slowInterval;
        ManualTimers toolkit;
        gui::TickTimers ticks { platform, window, toolkit };
        ticks.start();
        for (int n = 1; n <= 20; ++n) {
            toolkit.runOut(0, 20.0 * n);
            EXPECT_FALSE(ticks.fireDueTogether(20.0 * n)) << "at " << 20 * n;
        }
        window.log.clear();
        toolkit.runOut(0, c.fastRunsOutAt);
        while (ticks.fireDueTogether(c.fastRunsOutAt)) { }
        EXPECT_EQ(window.log, c.ran);
        EXPECT_TRUE(toolkit.timers[1].armed);
        EXPECT_EQ(toolkit.timers[1].delay, c.slowDelayAfter) << "the slow tick keeps its rhythm";
        EXPECT_EQ(toolkit.timers[0].delay, int(440 - c.fastRunsOutAt));
    }
}

TEST_F(TickTimersTest, ATickThatStopsTheTicksLeavesNoneToRunWithIt)
{
    window.slow.Interval = 20;
    ticks.start();
    window.fast.onTick = [&] { ticks.stop(); };
    toolkit.runOut(0, 20);
    EXPECT_FALSE(ticks.fireDueTogether(20));
    EXPECT_TRUE(window.log.empty());
}

TEST_F(TickTimersTest, WhileAMessageBoxIsOpenNoTimerRunsAndAfterItTheTicksKeepTheirRhythm)
{
    ticks.start();
    toolkit.now = 10;
    ticks.hold();
    EXPECT_FALSE(toolkit.timers[0].armed || toolkit.timers[1].armed) << "nothing wakes the program";
    toolkit.now = 510;
    ticks.resume();
    EXPECT_TRUE(window.log.empty()) << "the ticks that fell due are not made up";
    EXPECT_EQ(toolkit.timers[0].delay, 10) << "held over 24 ticks: the next on the same rhythm, at 520";
    EXPECT_EQ(toolkit.timers[1].delay, 330) << "held over one tick: the next at 840";
    EXPECT_TRUE(toolkit.timers[0].armed && toolkit.timers[1].armed);

    // A toolkit that cannot hold its timers drops the ticks itself and only resumes.
    toolkit.timers[0].armed = false;
    toolkit.now = 600;
    ticks.resume();
    EXPECT_EQ(toolkit.timers[0].delay, 20);
    EXPECT_TRUE(window.log.empty());
}

} // namespace

namespace {

// The game window's three ticks: 20 and 50 ms fall due together every 100 ms, 20 and 420 every
// 420 ms. Each records when it ran.
class GameTicks : public gui::Window {
public:
    explicit GameTicks(gui::Platform& platform, ManualTimers& toolkit)
        : gui::Window(platform, "ticks", gui::WindowStyle::Playfield)
        , toolkit_(toolkit)
    {
        for (int interval : { 20, 420, 50 }) {
            gui::Tick& tick = add<gui::Tick>("tick" + std::to_string(interval), interval);
            const std::size_t index = ticks.size();
            ticks.push_back(&tick);
            ran.emplace_back();
            tick.onTick = [this, index] { ran[index].push_back(toolkit_.now); };
        }
    }
    std::vector<gui::Tick*> ticks;
    std::vector<std::vector<double>> ran;

private:
    ManualTimers& toolkit_;
};

// Every tick ran once per beat since `from` (its first due time at or after it), none twice and none
// missed, each no earlier than a millisecond before its due time and within `slack` after it: the
// period does not drift.
void expectOnBeat(const std::vector<double>& ran, double from, int interval, double until, double slack)
{
    const auto expected = std::size_t((until - from) / interval) + 1;
    ASSERT_EQ(ran.size(), expected) << "every " << interval << " ms from " << from;
    for (std::size_t n = 0; n < ran.size(); ++n) {
        const double due = from + double(n) * interval;
        EXPECT_GE(ran[n], due - 1) << "run " << n << " of every " << interval << " ms";
        EXPECT_LT(ran[n], due + slack) << "run " << n << " of every " << interval << " ms";
    }
}

TEST(TickTimersBeatTest, TicksRunOncePerBeatWithoutDriftOnSingleShotAndRepeatingTimers)
{
    struct Case {
        const char* name;
        bool repeating;
        // How late each timer runs out after its due time, by timer and run-out.
        std::function<double(int, int)> lateBy;
    };
    const Case cases[] = {
        { "single shot, on time", false, [](int, int) { return 0.0; } },
        { "single shot, late by up to 1.7 ms", false, [](int timer, int n) { return 0.1 * ((3 * n + timer) % 18); } },
        { "repeating, on time", true, [](int, int) { return 0.0; } },
        { "repeating, late by up to 1.7 ms", true, [](int timer, int n) { return 0.1 * ((3 * n + timer) % 18); } },
        // The 50 ms timer runs out before the 20 ms one where they fall due together, then the
        // other way round: each runs the other's tick early, whose timer then runs out for it.
        { "repeating, the 50 ms timer first", true, [](int timer, int) { return timer == 2 ? 0.1 : 0.6; } },
        { "repeating, the 20 ms timer first", true, [](int timer, int) { return timer == 0 ? 0.1 : 0.6; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui::headless::HeadlessPlatform platform;
        ManualTimers toolkit;
        toolkit.repeating = c.repeating;
        GameTicks& window = platform.load<GameTicks>(toolkit);
        gui::TickTimers ticks { platform, window, toolkit };
        ticks.start();
        toolkit.runUntil(ticks, 1000, c.lateBy);
        const int armsAfterOneSecond = toolkit.arms;
        toolkit.runUntil(ticks, 10000, c.lateBy);
        expectOnBeat(window.ran[0], 20, 20, 10000, 2);
        expectOnBeat(window.ran[1], 420, 420, 10000, 2);
        expectOnBeat(window.ran[2], 50, 50, 10000, 2);
        if (c.repeating)
            EXPECT_EQ(toolkit.arms, armsAfterOneSecond) << "timers on their ticks' beat are left running";
        else
            EXPECT_GE(toolkit.arms - armsAfterOneSecond, int(window.ran[0].size()) - 50) << "one arm per tick";
    }
}

TEST(TickTimersBeatTest, ARepeatingTimerOffItsTicksBeatIsArmedAgainAndTheTickKeepsItsRhythm)
{
    gui::headless::HeadlessPlatform platform;
    ManualTimers toolkit;
    toolkit.repeating = true;
    GameTicks& window = platform.load<GameTicks>(toolkit);
    gui::TickTimers ticks { platform, window, toolkit };
    ticks.start();
    // The 20 ms timer's run-out due at 520 comes 7 ms late (the program was busy); the 50 ms
    // timer's come 2.5 ms late every time, off its tick's beat: it is armed again each time.
    const auto lateBy = [](int timer, int n) { return timer == 0 ? (n == 25 ? 7.0 : 0.3) : timer == 2 ? 2.5 : 0.3; };
    toolkit.runUntil(ticks, 2000, lateBy);
    expectOnBeat(window.ran[0], 20, 20, 2000, 8);
    EXPECT_GE(window.ran[0][25], 527) << "the late one";
    EXPECT_LT(window.ran[0][26], 541) << "the next one on the beat again";
    expectOnBeat(window.ran[2], 50, 50, 2000, 3.5);

    // The 50 ms tick's next run, due at 2050, makes it a 30 ms tick from its own handler.
    window.ran.assign(3, {});
    window.ticks[2]->onTick = [&] {
        window.ran[2].push_back(toolkit.now);
        if (window.ticks[2]->Interval == 50) {
            window.ticks[2]->Interval = 30;
            ticks.intervalChanged(*window.ticks[2]);
        }
    };
    toolkit.runUntil(ticks, 3000, [](int, int) { return 0.3; });
    ASSERT_FALSE(window.ran[2].empty());
    EXPECT_LT(window.ran[2].front(), 2053);
    window.ran[2].erase(window.ran[2].begin());
    expectOnBeat(window.ran[2], 2080, 30, 3000, 2);

    window.ticks[0]->Interval = 0;
    ticks.intervalChanged(*window.ticks[0]);
    window.ran.assign(3, {});
    toolkit.runUntil(ticks, 4000, [](int, int) { return 0.3; });
    EXPECT_TRUE(window.ran[0].empty()) << "a stopped tick's timer is disarmed";
    EXPECT_FALSE(toolkit.timers[0].armed);
    EXPECT_EQ(window.ran[1].size(), 2U);
}

} // namespace
