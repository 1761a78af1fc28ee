#include "DutyTest.h"
#include "RecorderWindow.h"

#include <algorithm>

// A window's caption and rectangle reach the native window: the outer rectangle in screen twips,
// the client area what the frame leaves, the frame the one the window system gives it; every
// window carries the program's icon.
namespace {

template <typename Driver>
class WindowDuties : public DutyTest<Driver> { };
TYPED_TEST_SUITE(WindowDuties, DutyDrivers, DriverNames);

TYPED_TEST(WindowDuties, CaptionAndPlacementReachTheNativeWindow)
{
    SKIP_WITHOUT_SCREEN("native window");
    for (const gui::WindowStyle style : { gui::WindowStyle::Playfield, gui::WindowStyle::Dialog }) {
        SCOPED_TRACE(style == gui::WindowStyle::Playfield ? "game window" : "dialog");
        this->driver.restart();
        auto& window = this->platform().template load<RecorderWindow>(style, "Recorder", "Vormex invaders niveau 3");
        this->driver.pump(20);
        EXPECT_EQ(this->driver.caption(window), "Vormex invaders niveau 3");
        EXPECT_EQ(this->driver.captionsOnScreen(), std::vector<std::string> { "Vormex invaders niveau 3" });

        this->platform().dispatch([&window] {
            window.Left = 3000;
            window.Top = 1500;
            window.Width = 6000;
            window.Height = 4500;
            window.Caption = "Vormex invaders niveau 4";
        });
        // The outer rectangle is 400 × 300 pixels at (200, 100); the client area is what the frame
        // leaves, and frame() tells how much that is. A window manager may take a moment to move it.
        const gui::FrameMargins frame = window.frame();
        const duties::ScreenRect client { 200 + int(frame.left / 15), 100 + int(frame.top / 15),
            400 - int((frame.left + frame.right) / 15), 300 - int((frame.top + frame.bottom) / 15) };
        this->driver.pumpUntil([&] { return this->driver.client(window) == client; }, 2000);
        EXPECT_EQ(this->driver.caption(window), "Vormex invaders niveau 4");
        EXPECT_EQ(this->driver.client(window), client);
        EXPECT_DOUBLE_EQ(window.clientWidth(), client.width * 15.0);
        EXPECT_DOUBLE_EQ(window.clientHeight(), client.height * 15.0);
        // The frame that frame() reports is the one the window system gives the window.
        const duties::ScreenRect outer = this->driver.outer(window);
        EXPECT_EQ(client.left - outer.left, int(frame.left / 15));
        EXPECT_EQ(client.top - outer.top, int(frame.top / 15));
    }
}

TYPED_TEST(WindowDuties, EveryWindowCarriesTheProgramIcon)
{
    SKIP_WITHOUT_SCREEN("native window");
    for (const gui::WindowStyle style : { gui::WindowStyle::Playfield, gui::WindowStyle::Dialog }) {
        SCOPED_TRACE(style == gui::WindowStyle::Playfield ? "game window" : "dialog");
        auto& window = this->platform().template load<RecorderWindow>(style, style == gui::WindowStyle::Playfield ? "Game" : "Dialog");
        this->driver.pump(20);
        // The icon's own images at the caption bar's and the desktop's sizes, from the compiled-in
        // ICO file.
        const std::vector<int> sizes = this->driver.iconSizes(window);
        SCOPED_TRACE(::testing::PrintToString(sizes));
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), 16), sizes.end());
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), 32), sizes.end());
    }
}

} // namespace
