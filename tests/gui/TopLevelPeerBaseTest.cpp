/*
 * Attaches a recording peer to a window and checks what the base class of top-level peers passes
 * on to it. The base decides whether a caption or background is news, sends ticks to the timers
 * and other elements to the contents, and holds the timers while a message box is open. The tests
 * change the window and then call the peer themselves, so each notification comes at a known
 * point, on a clock moved by hand.
 */
#include "ManualTimers.h"

#include "gui/backend/TickTimers.h"
#include "gui/backend/TopLevelPeerBase.h"
#include "gui/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TickAndLabel : public gui::Window {
public:
    explicit TickAndLabel(gui::Platform& platform)
        : gui::Window(platform, "peer", gui::WindowStyle::Playfield)
        , tick(add<gui::Tick>("tick", 20))
        , label(add<gui::Label>("label", gui::Colour::fromRgb(0xffffff), gui::Colour::fromRgb(0x000000)))
    {
        tick.onTick = [this] { ++ticks; };
    }
    gui::Tick& tick;
    gui::Label& label;
    int ticks = 0;
};

// A toolkit's window peer that records what its native window would be told.
class RecordingPeer final : public gui::TopLevelPeerBase {
public:
    RecordingPeer(gui::Window& window, gui::TickTimers& ticks)
        : TopLevelPeerBase(window)
    {
        // Gives the base the timers that startTicks, tickChanged, stopTicks and the message box
        // calls act on.
        useTicks(ticks);
    }

    void show() override { }
    void windowChanged() override
    {
        // Asking also marks the value as told, for nothing else here does so; each question is
        // therefore asked once per change, and a yes must be acted on.
        if (newCaption())
            captions.push_back(window_.Caption);
        if (newBackground())
            backgrounds.push_back(window_.BackColor);
    }
    void close() override { }
    void paintPending() override { ++paintsPending; }
    gui::FrameMargins frame() const override { return {}; }

    std::vector<std::string> captions;
    std::vector<gui::Colour> backgrounds;
    std::vector<const gui::Element*> contents;
    int paintsPending = 0;

protected:
    // Records the element alone, since the tests ask which elements arrive here and not where they
    // were.
    void contentChanged(gui::Element& element, const gui::TwipRect&, const gui::TwipRect&) override
    {
        contents.push_back(&element);
    }
};

struct TopLevelPeerBaseTest : ::testing::Test {
    gui::headless::HeadlessPlatform platform;
    TickAndLabel& window = platform.load<TickAndLabel>();
    ManualTimers toolkit;
    gui::TickTimers ticks { platform, window, toolkit };
    RecordingPeer peer { window, ticks };
};

TEST_F(TopLevelPeerBaseTest, CaptionAndBackgroundAreToldTheFirstTimeAndThenOnlyWhenTheyChange)
{
    const gui::Colour black = gui::Colour::fromRgb(0x000000);
    const gui::Colour red = gui::Colour::fromRgb(0xff0000);
    // An empty caption and black look like values nobody has set. A base that merely compared with
    // such defaults would not tell them the first time.
    window.Caption = "";
    window.BackColor = black;
    peer.windowChanged();
    EXPECT_EQ(peer.captions, std::vector<std::string> { "" }) << "an empty caption is told too, once";
    EXPECT_EQ(peer.backgrounds, std::vector<gui::Colour> { black });

    peer.windowChanged();
    // A move alters neither caption nor background, so the call that follows must add nothing.
    window.Left = 300;
    peer.windowChanged();
    EXPECT_EQ(peer.captions.size(), 1U) << "nothing new to tell";
    EXPECT_EQ(peer.backgrounds.size(), 1U);

    window.Caption = "Vormex";
    peer.windowChanged();
    window.BackColor = red;
    peer.windowChanged();
    // Both return to values told earlier. The comparison is with the value told last, so they are
    // told again.
    window.Caption = "";
    window.BackColor = black;
    peer.windowChanged();
    EXPECT_EQ(peer.captions, (std::vector<std::string> { "", "Vormex", "" }));
    EXPECT_EQ(peer.backgrounds, (std::vector<gui::Colour> { black, red, black }));
}

TEST_F(TopLevelPeerBaseTest, ATickGoesToTheTimersAndEveryOtherElementToTheContents)
{
    peer.startTicks();
    // The window has two elements but one timer: the label gets none.
    ASSERT_EQ(toolkit.timers.size(), 1U);
    EXPECT_TRUE(toolkit.timers[0].armed);
    EXPECT_EQ(toolkit.timers[0].delay, 20);

    toolkit.now = 5;
    window.tick.Interval = 50;
    peer.tickChanged(window.tick);
    EXPECT_EQ(toolkit.timers[0].delay, 45) << "re-armed for one new interval after the start";
    window.label.Caption = "score";
    // The pointer needs a name because the call below takes its address, as a list of one.
    gui::Element* const label = &window.label;
    peer.elementsChanged({ &label, 1 }, false);
    EXPECT_EQ(peer.contents, std::vector<const gui::Element*> { &window.label }) << "the tick is not content";
    EXPECT_EQ(toolkit.timers[0].delay, 45) << "a label leaves the timers alone";

    toolkit.now = 10;
    peer.messageBoxOpens();
    EXPECT_EQ(peer.paintsPending, 1) << "what waits to be painted is painted before the box opens";
    EXPECT_FALSE(toolkit.timers[0].armed);
    // The clock has not moved since the box opened, so the tick is still due at 50, 40 away.
    peer.messageBoxClosed();
    EXPECT_TRUE(toolkit.timers[0].armed);
    EXPECT_EQ(toolkit.timers[0].delay, 40);
    toolkit.runOut(0, 50);
    EXPECT_EQ(window.ticks, 1);

    peer.stopTicks();
    EXPECT_TRUE(toolkit.timers[0].destroyed);
}

} // namespace
