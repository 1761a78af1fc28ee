#include "QtFixture.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>

// What reaches the X server: the game window's pixels read back from the display, against the
// scene painted whole. The game sends its frames to the window beneath Qt, so these run on a real
// display with a window manager (the end-to-end scenario x11_frames); offscreen there is none.
namespace {

class X11FramesTest : public QtGameFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display";
    }

    void startShownGame()
    {
        startGame(2);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->windowHandle()));
        // Qt paints the window once it is shown; a busy machine may take a moment.
        ASSERT_TRUE(showsTheScene()) << differingPixels() << " pixels differ before the first frame";
    }

    // Once the display has handled what it was told (within a few seconds), the window shows the
    // whole scene.
    bool showsTheScene() const
    {
        return QTest::qWaitFor([this] { return differingPixels() == 0; }, 5000);
    }

    // The window's pixels as the X server holds them.
    QImage onScreen() const
    {
        return widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Pixels of the window that differ from the whole scene painted now.
    int differingPixels() const
    {
        const QImage shown = onScreen();
        const QImage scene = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != scene.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < scene.height(); ++y) {
            for (int x = 0; x < scene.width(); ++x)
                differing += (shown.pixel(x, y) & 0xFFFFFF) != (scene.pixel(x, y) & 0xFFFFFF);
        }
        return differing;
    }

    void type(char character) { platform->deliverTyped(*form1, char32_t(character)); }

    // A window of another program over the whole game window while the game plays on, then gone.
    void coverWhilePlaying()
    {
        QWidget cover;
        cover.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        cover.setAttribute(Qt::WA_ShowWithoutActivating);
        cover.setGeometry(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
        cover.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cover.windowHandle()));
        for (int i = 0; i < 6; ++i) {
            for (char key : { 'm', 'n', '4', 'a' })
                type(key);
            tick(form1->Timer1);
            tick(form1->Timer2);
        }
        // Read back while covered, the window's area shows the cover.
        ASSERT_GT(differingPixels(), 0) << "the cover does not hide the game window";
        cover.hide();
    }
};

// Each handler's frame (small rectangles far apart: two shots, the cannons; the formation's twenty
// sprites; a score label) reaches the window whole and nowhere else: after every step the window
// shows the scene as a full repaint paints it.
TEST_F(X11FramesTest, EveryFrameReachesTheWindowAsPainted)
{
    startShownGame();
    ASSERT_FALSE(HasFatalFailure());
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        { "both players fire", [this] { type('m'); type('n'); } },
        { "the shots rise", [this] { tick(form1->Timer1); } },
        { "the cannons move apart", [this] { type('4'); type('z'); } },
        { "the shots rise again", [this] { tick(form1->Timer1); } },
        { "the formation marches", [this] { tick(form1->Timer2); } },
        { "the enemy fires", [this] { tick(form1->Timer3); } },
        { "the cannons move back", [this] { type('6'); type('a'); } },
        { "everything moves", [this] { tick(form1->Timer1); tick(form1->Timer2); tick(form1->Timer3); } },
    };
    for (const Step& step : steps) {
        for (int i = 0; i < 4; ++i)
            step.run();
        EXPECT_EQ(differingPixels(), 0) << "after: " << step.what;
    }
}

// Frames painted while another window covers the game window are lost on the display; once it is
// uncovered the window shows the scene of now, not what it showed before it was covered.
TEST_F(X11FramesTest, AnUncoveredWindowShowsTheSceneOfNow)
{
    startShownGame();
    ASSERT_FALSE(HasFatalFailure());
    coverWhilePlaying();
    ASSERT_FALSE(HasFatalFailure());
    // The X server tells the game window what it uncovered; Qt shows it once that is handled.
    EXPECT_TRUE(showsTheScene()) << differingPixels() << " pixels differ once uncovered";
}

// At a scale factor of 1 the window takes the game's pixels as they are, and keeps no image of
// itself: what the X server exposes (the window shown, a message box gone, the window uncovered
// whole) is painted again from the scene, and Qt's backing store never makes an image of the
// whole window.
TEST_F(X11FramesTest, WhatIsExposedIsPaintedFromTheSceneWithNoImageOfTheWindow)
{
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the window paints through Qt's backing store at other scale factors";
    startShownGame();
    ASSERT_FALSE(HasFatalFailure());
    {
        MessageBoxCloser closer;
        platform->messageBox("Joueur bleu TOUCHE, vous n'avez plus que 2vies");
        ASSERT_EQ(closer.seen.size(), 1u);
    }
    EXPECT_TRUE(showsTheScene()) << differingPixels() << " pixels differ once the box has gone";
    coverWhilePlaying();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(showsTheScene()) << differingPixels() << " pixels differ once uncovered";
    ASSERT_NE(widget->backingStore(), nullptr);
    EXPECT_TRUE(widget->backingStore()->size().isEmpty())
        << "an image of " << widget->backingStore()->size().width() << " x " << widget->backingStore()->size().height();
}

} // namespace
