/*
 * Runs a window's ticks on timers whose clock the test moves by hand, and checks which handlers
 * run and what the timers are armed for afterwards. Starting gives each tick its timer; when one
 * runs out, it is armed again, its handler runs, and other ticks due at about the same moment may
 * run with it. Interval changes, stops and holds act on the same timers, from inside a handler or
 * between ticks. Timer 0 is the fast tick's and timer 1 the slow one's, in the order the ticks
 * were added.
 */
#include "ManualTimers.h"

#include "gui/backend/TickTimers.h"
#include "gui/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both handlers write to one log, which therefore shows the order they ran in as well as how
// often.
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

// The order of the members matters: ticks is built from the three before it and is destroyed
// before them.
struct TickTimersTest : ::testing::Test {
    gui::headless::HeadlessPlatform platform;
    TwoTicks& window = platform.load<TwoTicks>();
    ManualTimers toolkit;
    gui::TickTimers ticks { platform, window, toolkit };
};

TEST_F(TickTimersTest, EachTickHasItsTimerArmedForItsDueTimeAfterEveryTick)
{
    // Starting at 5 instead of 0 shows that due times count from the start: the fast tick is due
    // at 25.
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
    // The handler stops its own tick. If the timer were armed only after the handler, that would
    // undo the stop.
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
    // The stop comes from inside the fast tick's own timer, which is destroyed along with the
    // other, so whatever follows the handler must not count on that timer still being there.
    window.fast.onTick = [&] {
        ticks.stop();
        window.unload();
    };
    toolkit.runOut(0, 20);
    EXPECT_TRUE(toolkit.timers[0].destroyed);
    EXPECT_TRUE(toolkit.timers[1].destroyed);
    // This was the platform's only window, and unloading it ends the platform.
    EXPECT_TRUE(platform.hasEnded());
}

TEST(TickTimersTogetherTest, TicksThatFallDueTogetherRunOneAfterTheOtherWhenTheFirstTimerRunsOut)
{
    struct Case {
        const char* name;
        int slowInterval;
        double fastRunsOutAt; // the fast tick's 21st, due at 420
        std::vector<std::string> ran;
        // The due times the toolkit was asked to wait for, from a moment before them.
        std::vector<double> waits;
        int slowDelayAfter; // the slow timer's delay once all has run (422: as armed at the start)
    };
    // A slow tick already due runs straight after the fast one. One due within a millisecond is
    // waited for, as 421 is at 420.2, while 422 is left to its own timer. The slow delay then
    // counts from the moment it ran, rounded down: due at 420 and run at 420.4, it is next due at
    // 840, 419.6 away, which gives 419.
    const Case cases[] = {
        { "both due at 420, the fast timer a little late", 420, 420.4, { "fast", "slow" }, {}, 419 },
        { "both due at 420, the fast timer a little early", 420, 419.6, { "fast", "slow" }, { 420 }, 420 },
        { "the slow one due within a millisecond after", 421, 420.2, { "fast", "slow" }, { 421 }, 421 },
        { "the fast timer late, the slow one due just after it ran out", 421, 420.7, { "fast", "slow" }, { 421 }, 421 },
        { "the slow one due two milliseconds after: its own timer runs it", 422, 420.2, { "fast" }, {}, 422 },
        { "the fast timer late past the slow one's due time", 421, 421.3, { "fast", "slow" }, {}, 420 },
        { "the slow one already past, its timer not yet run", 410, 420.2, { "fast", "slow" }, {}, 399 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui::headless::HeadlessPlatform platform;
        TwoTicks& window = platform.load<TwoTicks>();
        window.slow.Interval = c.slowInterval;
        ManualTimers toolkit;
        gui::TickTimers ticks { platform, window, toolkit };
        ticks.start();
        // Twenty ticks on time, at 20 to 400, leave the fast tick due at 420.
        for (int n = 1; n <= 20; ++n)
            toolkit.runOut(0, 20.0 * n);
        EXPECT_EQ(window.log, std::vector<std::string>(20, "fast")) << "the slow tick is not due before 410";
        window.log.clear();
        toolkit.runOut(0, c.fastRunsOutAt);
        EXPECT_EQ(window.log, c.ran);
        EXPECT_EQ(toolkit.waits, c.waits) << "a tick run with another waits for its due time, never runs before it";
        EXPECT_TRUE(toolkit.timers[1].armed);
        EXPECT_EQ(toolkit.timers[1].delay, c.slowDelayAfter) << "the slow tick keeps its rhythm";
        // The fast timer is armed as it runs out, before any wait for the slow tick, so its delay
        // counts from that moment: 440 - 420.2 gives 19.
        EXPECT_EQ(toolkit.timers[0].delay, int(440 - c.fastRunsOutAt));
    }
}

TEST_F(TickTimersTest, ATickThatStopsTheTicksLeavesNoneToRunWithIt)
{
    window.slow.Interval = 20;
    ticks.start();
    // This handler logs nothing, so an empty log below means that the slow one did not run.
    window.fast.onTick = [&] { ticks.stop(); };
    toolkit.runOut(0, 20);
    EXPECT_TRUE(window.log.empty()) << "the slow tick, due with it, went with the stop";
}

TEST(TickTimersTogetherTest, TicksThatFallDueTogetherChangeTheirWindowInOneHandler)
{
    // Each tick writes the label: told once for both, the window is repainted once, not twice.
    struct ScoredTicks : TwoTicks {
        explicit ScoredTicks(gui::Platform& platform)
            : TwoTicks(platform)
            , score(add<gui::Label>("score", gui::Colour::fromRgb(0xffffff), gui::Colour::fromRgb(0x000000)))
        {
            // The label needs a size, as an element with a zero side covers no pixels to repaint.
            score.Width = 600;
            score.Height = 200;
            fast.onTick = [this] { score.Caption = score.Caption.get() + "f"; };
            slow.onTick = [this] { score.Caption = score.Caption.get() + "s"; };
        }
        gui::Label& score;
    };
    gui::headless::HeadlessPlatform platform;
    platform.countRedraws();
    ScoredTicks& window = platform.load<ScoredTicks>();
    // At 20 the fast tick runs alone and gives the measure; at 40 both are due.
    window.slow.Interval = 40;
    ManualTimers toolkit;
    gui::TickTimers ticks { platform, window, toolkit };
    ticks.start();
    const auto before = platform.redrawRequests();
    toolkit.runOut(0, 20);
    // The cost of one handler is measured, not assumed. It must be above zero, or the last
    // comparison would also hold if nothing were ever redrawn.
    const auto lone = platform.redrawRequests() - before;
    ASSERT_GT(lone, 0U);
    toolkit.runOut(0, 40);
    EXPECT_EQ(window.score.Caption.get(), "ffs");
    EXPECT_EQ(platform.redrawRequests() - before, 2 * lone) << "the two ticks at 40 told as one handler";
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
    // The fast tick's rhythm runs 520, 540 and so on, so 600 is itself a due time. That tick is
    // skipped too, and the next is at 620.
    toolkit.now = 600;
    ticks.resume();
    EXPECT_EQ(toolkit.timers[0].delay, 20);
    EXPECT_TRUE(window.log.empty());
}

} // namespace
