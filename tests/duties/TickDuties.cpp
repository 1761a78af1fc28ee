/*
 * Runs gui::Tick elements on a RecorderWindow and counts their onTick calls while the driver pumps
 * the backend. The ticks are added before the window is moved into load(), so the tests keep
 * references or a raw pointer to reach them afterwards. Ticks that must come are awaited with
 * pumpUntil() and a count; ticks that must not come are checked by pumping for a fixed time and
 * comparing the count.
 */
#include "DutyTest.h"
#include "RecorderWindow.h"

// Ticks start counting once the load handler has returned and stop at the unload, on the
// backend's own timers.
namespace {

template <typename Driver>
class TickDuties : public DutyTest<Driver> { };
TYPED_TEST_SUITE(TickDuties, DutyDrivers, DriverNames);

TYPED_TEST(TickDuties, TicksRunFromTheLoadAndStopAtTheUnload)
{
    std::unique_ptr<RecorderWindow> window = std::make_unique<RecorderWindow>(this->platform(), gui::WindowStyle::Playfield);
    auto& fast = window->addElement<gui::Tick>("Fast", 5);
    auto& off = window->addElement<gui::Tick>("Off", 0);
    int fastTicks = 0;
    int offTicks = 0;
    fast.onTick = [&fastTicks] { ++fastTicks; };
    off.onTick = [&offTicks] { ++offTicks; };
    auto& loaded = this->platform().load(std::move(window));
    EXPECT_EQ(fastTicks, 0) << "no tick inside the load";

    ASSERT_TRUE(this->driver.pumpUntil([&] { return fastTicks >= 3; }));
    EXPECT_EQ(offTicks, 0) << "an interval of zero never ticks";

    // Another window keeps the run going, so that unloading this one only stops its ticks.
    this->platform().template load<RecorderWindow>(gui::WindowStyle::Dialog, "Other");
    // With an interval of 5, the 50 ms pumped below would leave room for about ten more ticks if
    // the timer outlived the unload.
    this->platform().dispatch([&loaded] { loaded.unload(); });
    const int atUnload = fastTicks;
    this->driver.pump(50);
    EXPECT_EQ(fastTicks, atUnload);
}

TYPED_TEST(TickDuties, ANewIntervalTakesEffectAndZeroStopsTheTick)
{
    std::unique_ptr<RecorderWindow> window = std::make_unique<RecorderWindow>(this->platform(), gui::WindowStyle::Playfield);
    auto& tick = window->addElement<gui::Tick>("Slow", 100000);
    int ticks = 0;
    tick.onTick = [&ticks] { ++ticks; };
    this->platform().load(std::move(window));
    this->driver.pump(30);
    ASSERT_EQ(ticks, 0) << "a long interval has not run out yet";

    // The wait of 100000 is already under way, so ticks can follow soon only if the new interval
    // replaces it.
    tick.Interval = 5;
    ASSERT_TRUE(this->driver.pumpUntil([&] { return ticks >= 3; }));
    tick.Interval = 0;
    const int atZero = ticks;
    this->driver.pump(50);
    EXPECT_EQ(ticks, atZero);
}

TYPED_TEST(TickDuties, ATickThatUnloadsItsWindowReturnsSafely)
{
    std::unique_ptr<RecorderWindow> window = std::make_unique<RecorderWindow>(this->platform(), gui::WindowStyle::Playfield);
    auto& tick = window->addElement<gui::Tick>("Closer", 5);
    // Taken before the move below empties the smart pointer.
    auto* raw = window.get();
    int ticks = 0;
    tick.onTick = [raw, &ticks] {
        // Counted before unload(), because the window, and this handler with it, may be gone
        // afterwards.
        ++ticks;
        raw->unload();
    };
    this->platform().load(std::move(window));
    this->platform().template load<RecorderWindow>(gui::WindowStyle::Dialog, "Other");
    ASSERT_TRUE(this->driver.pumpUntil([&] { return ticks > 0; }));
    this->driver.pump(50);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(this->platform().findOpenWindow("Recorder"), nullptr);
    EXPECT_FALSE(this->platform().hasEnded()) << "the other window keeps the run going";
}

} // namespace
