#include "ManualTimers.h"

#include "gui/backend/Backend.h"
#include "gui/backend/TickTimers.h"
#include "gui/backend/TopLevelPeerBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window peer of an on-screen toolkit, over timers the test moves, that counts what it painted
// ahead of time.
class TimedPeer final : public gui::TopLevelPeerBase {
public:
    TimedPeer(gui::Backend& backend, gui::Window& window, ManualTimers& toolkit)
        : TopLevelPeerBase(window)
        , ticks_(backend, window, toolkit)
    {
        useTicks(ticks_);
    }

    void show() override { }
    void windowChanged() override { }
    void close() override { stopTicks(); }
    gui::FrameMargins frame() const override { return {}; }
    void paintPending() override { ++paintsPending; }

    int paintsPending = 0;

protected:
    void contentChanged(gui::Element&, const gui::TwipRect&, const gui::TwipRect&) override { }

private:
    gui::TickTimers ticks_;
};

// A backend of such peers, all on one toolkit's timers; its message box runs `whileOpen`.
class TimedBackend final : public gui::Backend {
public:
    TimedBackend()
        : Backend(gui::RandomSource(1, [] { return std::uint64_t(0); }))
    {
    }
    ~TimedBackend() override { destroyWindows(); }

    ManualTimers toolkit;
    std::function<void()> whileOpen;

protected:
    std::unique_ptr<gui::WindowPeer> createPeer(gui::Window& window) override
    {
        return std::make_unique<TimedPeer>(*this, window, toolkit);
    }
    void runMessageBox(const std::string&) override
    {
        if (whileOpen)
            whileOpen();
    }
    void quit() override { }
};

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

TimedPeer& peerOf(const gui::Window& window) { return static_cast<TimedPeer&>(*gui::Backend::peer(window)); }

TEST(MessageBoxTicksTest, EveryOpenWindowPaintsAndHoldsItsTicksWhileABoxIsOpenThenKeepsItsRhythm)
{
    TimedBackend backend;
    Ticking& game = backend.load<Ticking>("game", 20);
    Ticking& other = backend.load<Ticking>("other", 50);
    ASSERT_EQ(backend.toolkit.timers.size(), 2U);
    bool anyArmedWhileOpen = true;
    int paintedBeforeOpen = 0;
    backend.whileOpen = [&] {
        anyArmedWhileOpen = backend.toolkit.timers[0].armed || backend.toolkit.timers[1].armed;
        paintedBeforeOpen = peerOf(game).paintsPending + peerOf(other).paintsPending;
        backend.toolkit.now = 130;
    };
    // The box opens inside the game window's tick at 20, as the game's rules open theirs.
    game.tick.onTick = [&] { backend.messageBox("si, si"); };
    backend.toolkit.runOut(0, 20);

    EXPECT_FALSE(anyArmedWhileOpen) << "no tick wakes the program while the box is open";
    EXPECT_EQ(paintedBeforeOpen, 2) << "each window's pending painting is on screen behind the box";
    EXPECT_TRUE(backend.toolkit.timers[0].armed && backend.toolkit.timers[1].armed);
    EXPECT_EQ(backend.toolkit.timers[0].delay, 10) << "the 20 ms tick's next on its rhythm, at 140";
    EXPECT_EQ(backend.toolkit.timers[1].delay, 20) << "the 50 ms tick's next on its rhythm, at 150";
    EXPECT_EQ(other.ticks, 0) << "the ticks that fell due meanwhile are not made up";
}

} // namespace
