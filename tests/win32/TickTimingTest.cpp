// The Windows backend's ticks against the clock, in the process under Wine: a window timer keeps
// only to the millisecond, and a tick must never run before it is due.

#include "gui/Element.h"
#include "gui/Window.h"
#include "gui/win32/Win32Platform.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// A playfield window with two ticks that fall due together every 100 ms, as Timer1 and the fire
// tick do; it notes when its load handler returned (the ticks count from just after that).
class TickingWindow : public gui::Window {
public:
    TickingWindow(gui::Platform& platform, gui::win32::Win32Platform& clock)
        : gui::Window(platform, "Ticking", gui::WindowStyle::Playfield)
        , fast(add<gui::Tick>("Fast", kFastMs))
        , slow(add<gui::Tick>("Slow", kSlowMs))
        , clock_(clock)
    {
        setClientArea(1500, 1500, 6000, 4500);
    }

    static constexpr int kFastMs = 20;
    static constexpr int kSlowMs = 50;
    gui::Tick& fast;
    gui::Tick& slow;
    double loadedAt = 0;

protected:
    void onLoad() override { loadedAt = clock_.nowMs(); }

private:
    gui::win32::Win32Platform& clock_;
};

TEST(Win32TickTiming, NoTickRunsBeforeItsDueTime)
{
    gui::win32::Win32Platform platform;
    auto& window = platform.load<TickingWindow>(platform);
    const double loadedAt = window.loadedAt;
    // The k-th tick falls due k intervals after the start, or later (a tick late by a whole
    // interval starts a new rhythm from then).
    std::vector<double> fastAt;
    std::vector<double> slowAt;
    constexpr std::size_t kFastTicks = 60;
    window.fast.onTick = [&] {
        fastAt.push_back(platform.nowMs());
        if (fastAt.size() == kFastTicks)
            platform.endProgram();
    };
    window.slow.onTick = [&] { slowAt.push_back(platform.nowMs()); };
    platform.run();

    ASSERT_EQ(fastAt.size(), kFastTicks);
    ASSERT_FALSE(slowAt.empty());
    for (std::size_t k = 0; k < fastAt.size(); ++k)
        EXPECT_GE(fastAt[k], loadedAt + double((k + 1) * TickingWindow::kFastMs)) << "fast tick " << k + 1;
    for (std::size_t k = 0; k < slowAt.size(); ++k)
        EXPECT_GE(slowAt[k], loadedAt + double((k + 1) * TickingWindow::kSlowMs)) << "slow tick " << k + 1;
}

} // namespace
