/*
 * Opens a message box from inside one window's tick, under a fake toolkit's clock, and checks what
 * becomes of the ticks of both loaded windows. The box's callback samples the timers and the
 * pending paints and then moves the clock to 130, so that the checks afterwards show how each tick
 * is put back on its rhythm.
 */
#include "FakeToolkit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Ticking : public gui::Window {
public:
    Ticking(gui::Platform& platform, std::string name, int interval)
        : gui::Window(platform, std::move(name), gui::WindowStyle::Playfield)
        , tick(add<gui::Tick>("tick", interval))
    {
        tick.onTick = [this] { ++ticks; };
    }
    gui::Tick& tick;
    int ticks = 0;
};

TEST(MessageBoxTicksTest, EveryOpenWindowPaintsAndHoldsItsTicksWhileABoxIsOpenThenKeepsItsRhythm)
{
    FakeBackend backend;
    Ticking& game = backend.load<Ticking>("game", 20);
    Ticking& other = backend.load<Ticking>("other", 50);
    ASSERT_EQ(backend.timers.timers.size(), 2U);
    // Starts true so that the check below fails if the box never runs the callback.
    bool anyArmedWhileOpen = true;
    int paintedBeforeOpen = 0;
    backend.whileOpen = [&] {
        anyArmedWhileOpen = backend.timers.timers[0].armed || backend.timers.timers[1].armed;
        paintedBeforeOpen = FakeBackend::peerOf(game).paintsPending + FakeBackend::peerOf(other).paintsPending;
        backend.timers.now = 130;
    };
    // The box opens inside the game window's tick at 20, as the game's rules open theirs.
    game.tick.onTick = [&] { backend.messageBox("si, si"); };
    // Timer 0 is the game window's, which was loaded first; the box opens and closes within this
    // call.
    backend.timers.runOut(0, 20);

    EXPECT_FALSE(anyArmedWhileOpen) << "no tick wakes the program while the box is open";
    EXPECT_EQ(paintedBeforeOpen, 2) << "each window's pending painting is on screen behind the box";
    EXPECT_TRUE(backend.timers.timers[0].armed && backend.timers.timers[1].armed);
    EXPECT_EQ(backend.timers.timers[0].delay, 10) << "the 20 ms tick's next on its rhythm, at 140";
    EXPECT_EQ(backend.timers.timers[1].delay, 20) << "the 50 ms tick's next on its rhythm, at 150";
    EXPECT_EQ(other.ticks, 0) << "the ticks that fell due meanwhile are not made up";
}

} // namespace
