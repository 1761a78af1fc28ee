/*
 * Pins down the virtual clock, redraw counting and window lifetime of the headless platform, on
 * which the game tests rely. Each test loads one or two small windows whose two ticks append their
 * name and time to a shared log, advances the clock by hand and compares what was recorded. Some
 * tests replace a tick's handler to change its interval, unload the window or end the program from
 * inside the tick.
 */
#include "gui/Platform.h"
#include "gui/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window with two ticks and a box, recording when its ticks fire.
class ClockWindow : public gui::Window {
public:
    // The handlers keep a reference to log, so the caller's vector must outlive the window.
    ClockWindow(gui::Platform& platform, std::string name, int fastMs, int slowMs, std::vector<std::string>& log)
        : gui::Window(platform, std::move(name), gui::WindowStyle::Playfield)
        , box(add<gui::FilledRectangle>("box", gui::Colour {}, gui::Colour {}))
        , fast(add<gui::Tick>("fast", fastMs))
        , slow(add<gui::Tick>("slow", slowMs))
    {
        // The parameter name hides the method and has already been moved from, hence this->name().
        fast.onTick = [this, &log] { log.push_back(this->name() + ".fast@" + now()); };
        slow.onTick = [this, &log] { log.push_back(this->name() + ".slow@" + now()); };
    }

    std::string now() const
    {
        // The cast holds because these tests load the window on a HeadlessPlatform only.
        // Converting to int drops the fraction, so entries read "a.fast@20".
        return std::to_string(int(static_cast<gui::headless::HeadlessPlatform&>(platform()).now()));
    }

    gui::FilledRectangle& box;
    gui::Tick& fast;
    gui::Tick& slow;
    // Lives in the window, so a test has to read it before the window is destroyed.
    bool unloadRan = false;

protected:
    void onUnload() override { unloadRan = true; }
};

// Window a is due at 20, 40, 60 and 50, window b at 30, 60 and 40. At 40 and at 60 both have a
// tick due and a goes first, as it was loaded first. A tick due exactly at the end of the advance
// still fires.
TEST(HeadlessPlatform, TicksFireInTimeOrderAcrossWindowsAndATieKeepsLoadOrder)
{
    gui::headless::HeadlessPlatform platform;
    std::vector<std::string> log;
    platform.load<ClockWindow>("a", 20, 50, log);
    platform.load<ClockWindow>("b", 30, 40, log);
    platform.advance(60);
    const std::vector<std::string> expected { "a.fast@20", "b.fast@30", "a.fast@40", "b.slow@40", "a.slow@50",
        "a.fast@60", "b.fast@60" };
    EXPECT_EQ(log, expected);
}

TEST(HeadlessPlatform, ChangedIntervalCountsFromTheLastTickAndZeroStopsTheTick)
{
    gui::headless::HeadlessPlatform platform;
    std::vector<std::string> log;
    // The slow tick at 10000 ms lies beyond the 2180 ms this test runs, so it never enters the
    // log.
    auto& window = platform.load<ClockWindow>("w", 100, 10000, log);
    platform.advance(130);
    // Lowered 30 ms after the tick at 100: the next falls at 100 + 50, not at 130 + 50.
    window.fast.Interval = 50;
    platform.advance(30);
    ASSERT_EQ(log.back(), "w.fast@150");
    // Lowered below the time already gone by since the last tick: it falls at once, not in the past.
    platform.advance(20);
    // The clock stands at 180 and the last tick was at 150. The new due time, 160, has passed, so
    // even an advance of 0 fires the tick, stamped 180.
    window.fast.Interval = 10;
    platform.advance(0);
    EXPECT_EQ(log.back(), "w.fast@180");
    window.fast.onTick = [&window] { window.fast.Interval = 0; };
    platform.advance(1000);
    const auto fired = log.size();
    platform.advance(1000);
    EXPECT_EQ(log.size(), fired);
}

TEST(HeadlessPlatform, AWriteThatChangesNothingRedrawsNothing)
{
    gui::headless::HeadlessPlatform platform;
    platform.countRedraws();
    std::vector<std::string> log;
    auto& window = platform.load<ClockWindow>("w", 20, 50, log);
    window.box.Width = 30;
    window.box.Height = 15;
    // Taken after the first sizing, whose writes were real changes and may count; the same values
    // written again must add nothing.
    const auto requests = platform.redrawRequests();
    window.box.Width = 30;
    window.box.Height = 15;
    EXPECT_EQ(platform.redrawRequests(), requests);
    window.box.Left = 15;
    EXPECT_EQ(platform.redrawRequests(), requests + 1);
    // The old and the new place: 0..45 by 0..15.
    EXPECT_GE(platform.redrawnArea(), 45.0 * 15.0);
}

TEST(HeadlessPlatform, AWindowUnloadedByItsOwnTickLivesUntilTheTickReturnsAndTheRunThenEnds)
{
    gui::headless::HeadlessPlatform platform;
    std::vector<std::string> log;
    auto& window = platform.load<ClockWindow>("w", 20, 50, log);
    bool stillThere = false;
    // This replacement does not log, so any entry in the log would have to come from the slow
    // tick.
    window.fast.onTick = [&] {
        window.unload();
        // The handler still runs through its own window: not yet destroyed, but unloaded.
        stillThere = window.state() == gui::Window::State::Unloaded && window.unloadRan;
    };
    platform.advance(20);
    EXPECT_TRUE(stillThere);
    EXPECT_TRUE(platform.openWindows().empty());
    EXPECT_TRUE(platform.hasEnded());
    EXPECT_EQ(platform.quitCount(), 1);
    // The slow tick was due at 50; an empty log after this shows that an unloaded window's ticks
    // no longer fire.
    platform.advance(1000);
    EXPECT_TRUE(log.empty());
}

TEST(HeadlessPlatform, EndingTheProgramRunsNoUnloadHandler)
{
    gui::headless::HeadlessPlatform platform;
    std::vector<std::string> log;
    auto& window = platform.load<ClockWindow>("w", 20, 50, log);
    // Starts as true so that the test fails if the handler never runs.
    bool unloadRan = true;
    window.fast.onTick = [&] {
        platform.endProgram();
        // Read inside the handler, while the window still exists; after the advance it is gone.
        unloadRan = window.unloadRan;
    };
    platform.advance(20);
    EXPECT_FALSE(unloadRan);
    EXPECT_TRUE(platform.hasEnded());
    EXPECT_TRUE(platform.openWindows().empty());
}

} // namespace
