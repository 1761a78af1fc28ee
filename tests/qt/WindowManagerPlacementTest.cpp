#include "QtFixture.h"

#include "playfield/LevelSetup.h"

#include <QWindow>
#include <QtTest/QTest>

#include <string>

// What the player and the window manager do to the game window's rectangle. Offscreen, and under
// a real window manager (openbox draws a maximised window without borders) by the end-to-end
// scenario wm_placement.
namespace {

// The rectangle that the game window reads, in pixels; and whether it falls on whole pixels.
QRect readRect(const gui::Window& window)
{
    return { int(window.Left / 15), int(window.Top / 15), int(window.Width / 15), int(window.Height / 15) };
}

bool wholePixels(const gui::Window& window)
{
    for (double twips : { window.Left.get(), window.Top.get(), window.Width.get(), window.Height.get() }) {
        if (twips != 15 * int(twips / 15))
            return false;
    }
    return true;
}

class WindowManagerPlacementTest : public QtGameFixture {
protected:
    // The frame as the window manager has drawn it by now.
    QRect outer() const { return widget->windowHandle()->frameGeometry(); }

    // Waits until the window manager has done what it was asked, then long enough for the window
    // to count as still and its rectangle to be taken over.
    void stayStill(bool maximised)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return widget->isMaximized() == maximised; }, 5000))
            << (maximised ? "never maximised" : "never restored");
        QTest::qWait(600);
    }
};

// Maximised, the game window stays so however often its rectangle is taken over, and reads the
// rectangle it has, to the pixel; restored, it is back where the level put it; a level setup
// places it again even while it is maximised.
TEST_F(WindowManagerPlacementTest, MaximisedWindowStaysSoUntilTheNextLevelSetup)
{
    startGame(1);
    ASSERT_FALSE(HasFatalFailure());
    // The level rectangle: 11520 × 8000 at (200, 500), by the frame's corner.
    const QRect level(13, 33, 768, 534);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outer() == level; }, 5000))
        << "the game window opened at " << outer().width() << " x "
        << outer().height();
    stayStill(false);
    const QRect levelClient = widget->geometry();

    QRect maximised;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        widget->showMaximized();
        stayStill(true);
        EXPECT_TRUE(widget->isMaximized()) << "the maximised window snapped back";
        if (round == 1)
            maximised = outer();
        EXPECT_NE(maximised, level);
        EXPECT_EQ(outer(), maximised) << "maximised to another rectangle than the first time";
        EXPECT_EQ(readRect(*form1), maximised);
        EXPECT_TRUE(wholePixels(*form1));

        widget->showNormal();
        stayStill(false);
        EXPECT_EQ(widget->geometry(), levelClient);
        EXPECT_EQ(outer(), level);
        EXPECT_EQ(readRect(*form1), level);
    }

    widget->showMaximized();
    stayStill(true);
    ASSERT_TRUE(widget->isMaximized());
    platform->dispatch([this] { vormex::INITIALISATION(*form1); });
    stayStill(false);
    EXPECT_FALSE(widget->isMaximized()) << "the level setup left the window maximised";
    EXPECT_EQ(outer(), level);
    EXPECT_EQ(widget->geometry(), levelClient);
    EXPECT_EQ(form1->Left.get(), 200);
    EXPECT_EQ(form1->Top.get(), 500);
    EXPECT_EQ(form1->Width.get(), 11520);
    EXPECT_EQ(form1->Height.get(), 8000);
}

} // namespace
