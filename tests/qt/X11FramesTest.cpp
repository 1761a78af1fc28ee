#include "QtFixture.h"

#include "gui/qt/DialogPeer.h"
#include "windows/DefeatWindow.h"
#include "windows/StartWindow.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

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
    bool showsTheScene() const { return showsItsPaint(*widget); }
    bool showsItsPaint(QWidget& window) const
    {
        return QTest::qWaitFor([&window] { return differingPixels(window) == 0; }, 5000);
    }

    // The window's pixels as the X server holds them.
    static QImage onScreen(QWidget& window)
    {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The window painted whole now, as Qt paints it into a backing store: a grab, for which a
    // dialog does not paint on screen (Qt would fill each of its controls' rectangles with that
    // control's window colour first).
    static QImage wholePaint(QWidget& window)
    {
        const bool onScreen = window.testAttribute(Qt::WA_PaintOnScreen);
        window.setAttribute(Qt::WA_PaintOnScreen, false);
        const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        window.setAttribute(Qt::WA_PaintOnScreen, onScreen);
        return whole;
    }

    // Pixels of the window that differ from the whole window painted now.
    int differingPixels() const { return differingPixels(*widget); }
    static int differingPixels(QWidget& window)
    {
        const QImage shown = onScreen(window);
        const QImage scene = wholePaint(window);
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
        cover(*widget, QRect(QPoint(0, 0), widget->size()), [this] {
            for (int i = 0; i < 6; ++i) {
                for (char key : { 'm', 'n', '4', 'a' })
                    type(key);
                tick(form1->Timer1);
                tick(form1->Timer2);
            }
        });
    }

    // A window of another program over the area of the window while `meanwhile` runs, then gone.
    static void cover(QWidget& window, const QRect& area, const std::function<void()>& meanwhile)
    {
        QWidget cover;
        cover.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        cover.setAttribute(Qt::WA_ShowWithoutActivating);
        cover.setGeometry(QRect(window.mapToGlobal(area.topLeft()), area.size()));
        cover.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cover.windowHandle()));
        meanwhile();
        // Read back while covered, the window's area shows the cover.
        ASSERT_GT(differingPixels(window), 0) << "the cover does not hide the window";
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

// The start and defeat windows and the message box paint on screen too, Qt's own controls in them
// included: whatever Qt repaints of them (shown, focus moved by Tab or the arrows, an option
// chosen, a button held down, a box over the window and gone, the window uncovered) reaches the
// window at once as a whole paint paints it, and Qt never makes an image of a whole window.
TEST_F(X11FramesTest, TheDialogsArePaintedOnScreenWithNoImageOfTheirWindow)
{
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the windows paint through Qt's backing store at other scale factors";
    // Qt warns of a painter begun on a widget with no device to paint into.
    static std::vector<std::string> warnings;
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings.push_back(text.toStdString());
    });
    flow = std::make_unique<vormex::WindowFlow>(*platform);
    auto& start = flow->start();
    const auto control = [](const gui::Window& window, const gui::Element& element) {
        return dynamic_cast<gui::qt::DialogPeer&>(*gui::Backend::peer(window)).control(element);
    };
    struct Case {
        const char* what;
        gui::Window* window;
        std::function<void(QWidget&)> run;
    };
    const auto key = [](Qt::Key pressed) { return [pressed](QWidget&) { QTest::keyClick(QApplication::focusWidget(), pressed); }; };
    const auto holdDown = [&control](gui::Window& window, gui::Element& button) {
        return [&control, &window, &button](QWidget&) { QTest::mousePress(control(window, button), Qt::LeftButton); };
    };
    const auto letGoOutside = [&control](gui::Window& window, gui::Element& button) {
        return [&control, &window, &button](QWidget&) {
            QTest::mouseRelease(control(window, button), Qt::LeftButton, {}, QPoint(-4, -4));
        };
    };
    const auto check = [this](const auto& steps) {
        for (const Case& step : steps) {
            QWidget* window = gui::qt::QtPlatform::nativeWindow(*step.window);
            ASSERT_NE(window, nullptr) << step.what;
            ASSERT_TRUE(QTest::qWaitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 5000))
                << step.what;
            step.run(*window);
            ASSERT_FALSE(HasFatalFailure()) << step.what;
            EXPECT_TRUE(showsItsPaint(*window)) << differingPixels(*window) << " pixels differ after: " << step.what;
            ASSERT_NE(window->backingStore(), nullptr);
            EXPECT_TRUE(window->backingStore()->size().isEmpty())
                << "after " << step.what << ", an image of " << window->backingStore()->size().width() << " x "
                << window->backingStore()->size().height();
        }
    };
    const Case startSteps[] = {
        { "the start window shown", &start, [](QWidget& window) {
             window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
         } },
        { "option 2 chosen by the arrow", &start, key(Qt::Key_Down) },
        { "the focus on OK", &start, key(Qt::Key_Tab) },
        { "OK held down", &start, holdDown(start, start.Command1) },
        { "OK let go outside", &start, letGoOutside(start, start.Command1) },
    };
    check(startSteps);
    ASSERT_FALSE(HasFatalFailure());
    // The window's pixels are read from the screen: no other window of the test may lie over it.
    gui::qt::QtPlatform::nativeWindow(start)->hide();
    auto& defeat = platform->load<vormex::DefeatWindow>();
    const Case defeatSteps[] = {
        { "the defeat window shown", &defeat, [](QWidget& window) {
             window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
         } },
        { "the focus on the second button", &defeat, key(Qt::Key_Tab) },
        { "the focus on the last button", &defeat, [](QWidget&) {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         } },
        { "a button held down", &defeat, holdDown(defeat, defeat.Command4) },
        { "the button let go outside", &defeat, letGoOutside(defeat, defeat.Command4) },
        { "a box over the window, answered", &defeat, [&](QWidget&) {
             MessageBoxCloser closer([this](gui::qt::QtMessageBoxDialog& box) {
                 ASSERT_TRUE(QTest::qWaitForWindowExposed(box.windowHandle()));
                 EXPECT_TRUE(showsItsPaint(box)) << differingPixels(box) << " pixels of the box differ";
                 QTest::mousePress(&box.okButton(), Qt::LeftButton);
                 EXPECT_EQ(differingPixels(box), 0) << "with OK held down";
                 QTest::mouseRelease(&box.okButton(), Qt::LeftButton);
                 ASSERT_NE(box.backingStore(), nullptr);
                 EXPECT_TRUE(box.backingStore()->size().isEmpty()) << "the box has an image";
             });
             QTest::mouseClick(control(defeat, defeat.Command1), Qt::LeftButton);
             EXPECT_EQ(closer.seen.size(), 1u);
         } },
        { "the window covered and uncovered", &defeat, [](QWidget& window) {
             cover(window, QRect(40, 50, 300, 200), [] { QTest::qWait(100); });
         } },
    };
    check(defeatSteps);
    qInstallMessageHandler(before);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

} // namespace
