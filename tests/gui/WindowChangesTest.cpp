// What the platform tells a window's peer, and when: a handler's changes once it has returned,
// each element once, from where it was drawn to where it is.

#include "gui/Element.h"
#include "gui/backend/Backend.h"
#include "gui/backend/WindowPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// One element's move, as its peer was told of it, in twips. For a tick both rectangles stay empty
// and only the name counts.
struct Change {
    std::string element;
    gui::TwipRect before;
    gui::TwipRect after;
};

// A backend whose peers record every change they are told of, and the events around them.
class RecordingBackend : public gui::Backend {
public:
    // With peersDraw false, the peers answer that they draw no elements. The random source gets
    // constant values, so runs do not differ.
    explicit RecordingBackend(bool peersDraw = true)
        : Backend(gui::RandomSource(1, [] { return std::uint64_t(0); }))
        , peersDraw_(peersDraw)
    {
    }
    // The windows must go while this class's members still exist: a closing peer writes to events
    // and reads changes, and both would be gone by the time the base class's destructor ran.
    ~RecordingBackend() override { destroyWindows(); }

    // All peers of the backend append to these same lists, in the order they are told. Tests clear
    // them after a load to leave out what loading recorded.
    std::vector<Change> changes;
    std::vector<std::string> events;
    // Each time the peer is told: of how many elements, and whether of a whole handler's; or of a tick.
    std::vector<std::string> calls;

protected:
    std::unique_ptr<gui::WindowPeer> createPeer(gui::Window&) override { return std::make_unique<Peer>(*this); }
    void runMessageBox(const std::string& text) override
    {
        // The number of changes so far is put into the text because events and changes are
        // separate lists; it fixes where the box came among the changes.
        events.push_back("box " + text + " after " + std::to_string(changes.size()) + " changes");
    }
    void quit() override { }

private:
    class Peer final : public gui::WindowPeer {
    public:
        explicit Peer(RecordingBackend& backend)
            : backend_(backend)
        {
        }
        void show() override { }
        void windowChanged() override { }
        void elementsChanged(std::span<gui::Element* const> told, bool wholeHandler) override
        {
            // The span only names the elements. Both rectangles come from each element's
            // lastChange(), which is copied here because a later change may replace it.
            for (const gui::Element* element : told)
                backend_.changes.push_back({ element->name(), element->lastChange().before, element->lastChange().after });
            // Two elements from one handler give "2 of a handler"; a single write outside a
            // handler gives "1 alone".
            backend_.calls.push_back(std::to_string(told.size()) + (wholeHandler ? " of a handler" : " alone"));
        }
        void tickChanged(gui::Tick& tick) override
        {
            // A tick has no place on the window, so its rectangles are left empty.
            backend_.changes.push_back({ tick.name(), {}, {} });
            backend_.calls.push_back("tick");
        }
        bool drawsElements() const override { return backend_.peersDraw_; }
        void startTicks() override { }
        void stopTicks() override { }
        void close() override
        {
            // The count shows which changes were told before the window closed, as in
            // runMessageBox.
            backend_.events.push_back("close after " + std::to_string(backend_.changes.size()) + " changes");
        }
        gui::FrameMargins frame() const override { return {}; }

    private:
        RecordingBackend& backend_;
    };

    bool peersDraw_;
};

class ShapesWindow : public gui::Window {
public:
    explicit ShapesWindow(gui::Platform& platform)
        : gui::Window(platform, "shapes", gui::WindowStyle::Playfield)
        , box(add<gui::FilledRectangle>("box", gui::Colour {}, gui::Colour {}))
        , shot(add<gui::LineSegment>("shot", gui::Colour {}))
        , clock(add<gui::Tick>("clock", 20))
    {
        // Elements start at 0, 0 here, so the box is first drawn as { 0, 0, 300, 150 }, which the
        // tests expect as its first "before".
        box.Width = 300;
        box.Height = 150;
    }

    gui::FilledRectangle& box;
    gui::LineSegment& shot;
    gui::Tick& clock;
    // Set by a test to act during the unload. It may stay empty, and onUnload checks for that
    // because calling an empty std::function throws.
    std::function<void()> whileUnloading;

protected:
    void onUnload() override
    {
        if (whileUnloading)
            whileUnloading();
    }
};

// Compares side by side, so that a failure shows which of the four values is off.
void expectRect(const gui::TwipRect& actual, const gui::TwipRect& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

TEST(WindowChanges, AHandlersWritesReachThePeerWhenItReturnsOncePerElementFromWhereItWasDrawn)
{
    RecordingBackend backend;
    auto& window = backend.load<ShapesWindow>();
    backend.changes.clear();
    backend.calls.clear();
    // Starts at 1, so the 0 expected below can only come from the handler having run.
    std::size_t toldDuringTheHandler = 1;
    backend.dispatch([&] {
        // Left is written twice, yet only its last value, 30, may appear, in one change together
        // with Top.
        window.box.Left = 15;
        window.box.Left = 30;
        window.box.Top = 45;
        window.shot.X1 = 150;
        window.shot.X2 = 150;
        window.shot.Y2 = 300;
        toldDuringTheHandler = backend.changes.size();
    });
    EXPECT_EQ(toldDuringTheHandler, 0u);
    EXPECT_EQ(backend.calls, std::vector<std::string> { "2 of a handler" }) << "one call for the whole handler";
    ASSERT_EQ(backend.changes.size(), 2u);
    EXPECT_EQ(backend.changes[0].element, "box");
    expectRect(backend.changes[0].before, { 0, 0, 300, 150 });
    expectRect(backend.changes[0].after, { 30, 45, 300, 150 });
    // A line covers its end points' pixels (15 twips each), both included.
    EXPECT_EQ(backend.changes[1].element, "shot");
    expectRect(backend.changes[1].before, { 0, 0, 15, 15 });
    // The line now runs from (150, 0) to (150, 300): its width is 0 + 15 and its height 300 + 15.
    expectRect(backend.changes[1].after, { 150, 0, 15, 315 });

    // The next handler starts from where the last one left the box, not from the first place.
    backend.changes.clear();
    backend.dispatch([&] { window.box.Left = 60; });
    ASSERT_EQ(backend.changes.size(), 1u);
    expectRect(backend.changes[0].before, { 30, 45, 300, 150 });
    expectRect(backend.changes[0].after, { 60, 45, 300, 150 });
}

TEST(WindowChanges, AWriteOutsideAHandlerAndAnIntervalInsideOneReachThePeerAtOnce)
{
    RecordingBackend backend;
    auto& window = backend.load<ShapesWindow>();
    backend.changes.clear();
    backend.calls.clear();
    // No dispatch surrounds this write, so the peer must have been told by the next statement.
    window.box.Left = 15;
    ASSERT_EQ(backend.changes.size(), 1u);
    expectRect(backend.changes[0].before, { 0, 0, 300, 150 });
    expectRect(backend.changes[0].after, { 15, 0, 300, 150 });

    // A tick is re-armed from the moment its interval is written.
    std::size_t toldDuringTheHandler = 0;
    backend.dispatch([&] {
        window.clock.Interval = 50;
        toldDuringTheHandler = backend.changes.size();
    });
    // The box's change from before and the tick's make 2 while the handler is still running; the
    // same count afterwards shows that its return adds nothing.
    EXPECT_EQ(toldDuringTheHandler, 2u);
    EXPECT_EQ(backend.changes.size(), 2u);
    EXPECT_EQ(backend.calls, (std::vector<std::string> { "1 alone", "tick" }));
}

TEST(WindowChanges, WhatAHandlerChangedIsToldBeforeItsMessageBoxAndBeforeItsWindowCloses)
{
    RecordingBackend backend;
    auto& window = backend.load<ShapesWindow>();
    backend.changes.clear();
    // One change, Left at 15, comes before the message box. Left at 30 and the shot's Y1, written
    // by the unload handler, bring the total to 3 before the peer closes.
    backend.dispatch([&] {
        window.box.Left = 15;
        backend.messageBox("hit");
        window.box.Left = 30;
        window.whileUnloading = [&] { window.shot.Y1 = 150; };
        window.unload();
    });
    const std::vector<std::string> expected { "box hit after 1 changes", "close after 3 changes" };
    EXPECT_EQ(backend.events, expected);
    // The unload handler wrote while the window was still its own: not a write after unload.
    EXPECT_TRUE(backend.writesAfterUnload().empty());
}

TEST(WindowChanges, AWindowLoadedInsideAHandlerIsToldOfItsChangesOnceThatHandlerReturns)
{
    // As the start window's click loads the game window, which its load handler then sets up.
    RecordingBackend backend;
    ShapesWindow* loaded = nullptr;
    backend.dispatch([&] {
        // The window is loaded in the middle of a dispatch that began without it, and its writes
        // must still wait for that dispatch to end. The records are cleared after the load, so
        // only the three writes count.
        loaded = &backend.load<ShapesWindow>();
        backend.calls.clear();
        loaded->box.Left = 15;
        loaded->box.Top = 30;
        loaded->shot.X1 = 150;
    });
    // Three writes to two elements: the box's Left and Top are told as one.
    EXPECT_EQ(backend.calls, std::vector<std::string> { "2 of a handler" });

    backend.calls.clear();
    loaded->box.Left = 45;
    EXPECT_EQ(backend.calls, std::vector<std::string> { "1 alone" }) << "the handler is over";
}

TEST(WindowChanges, APeerThatDrawsNothingIsToldOnlyOfItsTicks)
{
    RecordingBackend backend(false);
    auto& window = backend.load<ShapesWindow>();
    backend.dispatch([&] {
        window.box.Left = 15;
        window.shot.X1 = 150;
        window.clock.Interval = 50;
    });
    // A write outside a handler is kept from such a peer too, not just those made inside one.
    window.box.Top = 15;
    // Nothing was cleared after the load, so the count also shows that loading told this peer of
    // no change.
    ASSERT_EQ(backend.changes.size(), 1u);
    EXPECT_EQ(backend.changes[0].element, "clock");
}

} // namespace
