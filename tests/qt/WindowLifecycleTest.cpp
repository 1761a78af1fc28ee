#include "QtFixture.h"
#include "RecorderWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QtTest/QTest>

namespace {

class WindowLifecycleTest : public QtFixture { };

TEST_F(WindowLifecycleTest, TicksRunFromTheLoadAndStopAtTheUnload)
{
    auto window = std::make_unique<RecorderWindow>(*platform, gui::WindowStyle::Playfield);
    auto& fast = window->addElement<gui::Tick>("Fast", 5);
    auto& off = window->addElement<gui::Tick>("Off", 0);
    int fastTicks = 0;
    int offTicks = 0;
    fast.onTick = [&fastTicks] { ++fastTicks; };
    off.onTick = [&offTicks] { ++offTicks; };
    auto& loaded = static_cast<RecorderWindow&>(platform->load(std::move(window)));
    EXPECT_EQ(fastTicks, 0) << "no tick inside the load";

    ASSERT_TRUE(QTest::qWaitFor([&] { return fastTicks >= 3; }, 5000));
    EXPECT_EQ(offTicks, 0) << "an interval of zero never ticks";

    // Another window keeps the run going, so that unloading this one only stops its ticks.
    platform->load<RecorderWindow>(gui::WindowStyle::Dialog, "Other");
    loaded.unload();
    const int atUnload = fastTicks;
    QTest::qWait(30);
    EXPECT_EQ(fastTicks, atUnload);
}

// What happened in the window, in order: the ticks that ran and the areas painted.
struct TickAndPaintLog {
    std::string log;
};

TEST_F(WindowLifecycleTest, TicksDueTogetherRunBeforeOneRepaintForBoth)
{
    auto window = std::make_unique<RecorderWindow>(*platform, gui::WindowStyle::Playfield);
    // Two ticks due at the same moments, each moving a square of its own.
    auto& first = window->addElement<gui::Tick>("First", 20);
    auto& second = window->addElement<gui::Tick>("Second", 20);
    const gui::Colour white = gui::Colour::fromRgb(0xffffff);
    auto& left = window->addElement<gui::FilledRectangle>("Left", white, white);
    auto& right = window->addElement<gui::FilledRectangle>("Right", white, white);
    for (auto* square : { &left, &right }) {
        square->Top = 300;
        square->Width = 150;
        square->Height = 150;
    }
    right.Left = 3000;
    TickAndPaintLog seen;
    first.onTick = [&] {
        seen.log += 'F';
        left.Left = left.Left + 15;
    };
    second.onTick = [&] {
        seen.log += 'S';
        right.Left = right.Left + 15;
    };
    auto& loaded = platform->load(std::move(window));
    QWidget* widget = gui::qt::QtPlatform::nativeWindow(loaded);
    ASSERT_NE(widget, nullptr);
    platform->watchFrames([&seen, widget](QWidget& painted, const QRegion&) {
        if (&painted == widget)
            seen.log += 'P';
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.log.size() >= 3 * 10; }, 5000));
    platform->watchFrames({});
    loaded.unload();
    // From the first tick on, every paint follows both ticks, whichever timer ran out first.
    const std::string played = seen.log.substr(seen.log.find_first_of("FS"));
    for (std::size_t i = 0; i + 3 <= played.size(); i += 3) {
        SCOPED_TRACE(played);
        const std::string step = played.substr(i, 3);
        EXPECT_TRUE(step == "FSP" || step == "SFP") << "at " << i;
    }
}

TEST_F(WindowLifecycleTest, ATickThatUnloadsItsWindowReturnsSafely)
{
    auto window = std::make_unique<RecorderWindow>(*platform, gui::WindowStyle::Playfield);
    auto& tick = window->addElement<gui::Tick>("Closer", 5);
    auto* raw = window.get();
    int ticks = 0;
    tick.onTick = [raw, &ticks] {
        ++ticks;
        raw->unload();
    };
    platform->load(std::move(window));
    platform->load<RecorderWindow>(gui::WindowStyle::Dialog, "Other");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 5000));
    QTest::qWait(30);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(platform->findOpenWindow("Recorder"), nullptr);
}

TEST_F(WindowLifecycleTest, CaptionAndPlacementReachTheNativeWindow)
{
    auto& window = platform->load<RecorderWindow>(gui::WindowStyle::Playfield, "Recorder", "Vormex invaders niveau 3");
    settle();
    QWidget* widget = gui::qt::QtPlatform::nativeWindow(window);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->windowTitle().toStdString(), "Vormex invaders niveau 3");
    EXPECT_TRUE(widget->isVisible());

    window.Left = 3000;
    window.Top = 1500;
    window.Width = 6000;
    window.Height = 4500;
    window.Caption = "Vormex invaders niveau 4";
    settle();
    EXPECT_EQ(widget->windowTitle().toStdString(), "Vormex invaders niveau 4");
    // The outer rectangle is 400 × 300 pixels at (200, 100); the client area is what the frame
    // leaves, and frame() tells how much that is.
    const gui::FrameMargins frame = window.frame();
    const QRect client = widget->geometry();
    EXPECT_EQ(client.left(), 200 + int(frame.left / 15));
    EXPECT_EQ(client.top(), 100 + int(frame.top / 15));
    EXPECT_EQ(client.width(), 400 - int((frame.left + frame.right) / 15));
    EXPECT_EQ(client.height(), 300 - int((frame.top + frame.bottom) / 15));
    EXPECT_DOUBLE_EQ(window.clientWidth(), client.width() * 15.0);
    // The frame that frame() reports is the one Qt knows the window to have.
    const QRect outer = widget->frameGeometry();
    EXPECT_EQ(client.left() - outer.left(), int(frame.left / 15));
    EXPECT_EQ(client.top() - outer.top(), int(frame.top / 15));
}

TEST_F(WindowLifecycleTest, EveryWindowCarriesTheProgramIcon)
{
    for (const gui::WindowStyle style : { gui::WindowStyle::Playfield, gui::WindowStyle::Dialog }) {
        SCOPED_TRACE(style == gui::WindowStyle::Playfield ? "game window" : "dialog");
        auto& window = platform->load<RecorderWindow>(style, style == gui::WindowStyle::Playfield ? "Game" : "Dialog");
        QWidget* widget = gui::qt::QtPlatform::nativeWindow(window);
        ASSERT_NE(widget, nullptr);
        // The icon's own images, read from the compiled-in ICO file.
        const QList<QSize> sizes = widget->windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    }
}

TEST_F(WindowLifecycleTest, TheCloseBoxUnloadsTheWindowAndEndsTheRunWhenItWasTheLast)
{
    auto& window = platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    QWidget* widget = gui::qt::QtPlatform::nativeWindow(window);
    ASSERT_NE(widget, nullptr);
    QTimer::singleShot(0, widget, [widget] { widget->close(); });
    QElapsedTimer guard;
    guard.start();
    QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(platform->run(), 0);
    EXPECT_LT(guard.elapsed(), 5000) << "run() returned by itself";
    EXPECT_TRUE(platform->hasEnded());
    EXPECT_TRUE(platform->openWindows().empty());
}

TEST_F(WindowLifecycleTest, TheCloseBoxRunsTheUnloadHandlerOnceAndHidesTheWindow)
{
    auto& first = platform->load<RecorderWindow>(gui::WindowStyle::Playfield, "First");
    platform->load<RecorderWindow>(gui::WindowStyle::Dialog, "Second");
    int unloads = 0;
    first.whenUnloaded = [&unloads] { ++unloads; };
    const QPointer<QWidget> widget = gui::qt::QtPlatform::nativeWindow(first);
    ASSERT_TRUE(widget);
    widget->close();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(platform->findOpenWindow("First"), nullptr);
    EXPECT_NE(platform->findOpenWindow("Second"), nullptr);
    EXPECT_FALSE(platform->hasEnded()) << "another window is still open";
    settle();
    EXPECT_TRUE(!widget || !widget->isVisible());
}

TEST_F(WindowLifecycleTest, EndingTheProgramLeavesTheEventLoopWithoutUnloading)
{
    auto& window = platform->load<RecorderWindow>(gui::WindowStyle::Dialog);
    int unloadsSeen = -1;
    QTimer::singleShot(0, [&] {
        platform->dispatch([&] {
            unloadsSeen = window.unloads;
            platform->endProgram();
        });
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(platform->run(), 0);
    EXPECT_EQ(unloadsSeen, 0);
    EXPECT_TRUE(platform->openWindows().empty());
}

TEST_F(WindowLifecycleTest, AMessageBoxIsModalTitledVormexWithOneOkButton)
{
    MessageBoxCloser closer;
    platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    platform->messageBox("Joueur bleu TOUCHE, vous n'avez plus que 2vies");
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].title, "Vormex");
    EXPECT_EQ(closer.seen[0].text, "Joueur bleu TOUCHE, vous n'avez plus que 2vies");
    EXPECT_EQ(closer.seen[0].buttons, 1);
    EXPECT_TRUE(closer.seen[0].okButton);
    EXPECT_EQ(closer.seen[0].modality, Qt::ApplicationModal);
    EXPECT_FALSE(platform->messageBoxOpen());
}

TEST_F(WindowLifecycleTest, AMessageBoxShowsItsTextOnOneLine)
{
    // Qt wraps a text wider than half the screen; under a scale factor of 2 the hit message is, the
    // screen being half as wide in logical pixels. A text that wide stands for it here.
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const int halfScreen = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    std::string wide = "Joueur bleu TOUCHE, vous n'avez plus que 2vies";
    while (metrics.horizontalAdvance(QString::fromStdString(wide)) <= halfScreen + 20)
        wide += " encore";
    platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    for (const std::string& text : { std::string("Joueur bleu TOUCHE, vous n'avez plus que 2vies"), wide }) {
        SCOPED_TRACE(text);
        MessageBoxCloser closer;
        platform->messageBox(text);
        ASSERT_EQ(closer.seen.size(), 1u);
        EXPECT_EQ(closer.seen[0].textLines, 1);
    }
}

TEST_F(WindowLifecycleTest, KeysAndTheCloseBoxAreHeldWhileAMessageBoxIsOpen)
{
    auto& window = platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    QWidget* widget = gui::qt::QtPlatform::nativeWindow(window);
    ASSERT_NE(widget, nullptr);
    MessageBoxCloser closer;
    bool typedWhileOpen = false;
    // Before the player presses OK, a key and the close box arrive at the game window.
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(widget, QStringLiteral("6"));
        widget->close();
        typedWhileOpen = true;
    });
    platform->messageBox("perdu");
    EXPECT_TRUE(typedWhileOpen);
    EXPECT_TRUE(window.keys.empty());
    EXPECT_EQ(window.unloads, 0);
    EXPECT_TRUE(window.isLoaded());
}

} // namespace
