#include "QtFixture.h"
#include "duties/RecorderWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>

namespace {

class WindowLifecycleTest : public QtFixture { };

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
    // The first paint of a tick's changes (see below); what the log holds after it.
    const auto firstTickPainted = [&seen] { return seen.log.find('P', seen.log.find_first_of("FS")); };
    const auto afterIt = [&] {
        const std::size_t at = firstTickPainted();
        return at == std::string::npos ? std::size_t(0) : seen.log.size() - at - 1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return afterIt() >= 3 * 8; }, 5000)) << seen.log;
    platform->watchFrames({});
    // Another window keeps the run going: a run that ended leaves the event loop, and the next
    // test's message box would leave its own at once.
    platform->load<RecorderWindow>(gui::WindowStyle::Dialog, "Other");
    loaded.unload();
    // Once a tick's changes have been painted, every paint follows both ticks, whichever timer
    // ran out first. Before that the window may not be on the screen yet (a busy machine shows it
    // late): the ticks that run then are painted together once it is, after its first paints.
    const std::string played = seen.log.substr(firstTickPainted() + 1);
    for (std::size_t i = 0; i + 3 <= played.size(); i += 3) {
        SCOPED_TRACE(played);
        const std::string step = played.substr(i, 3);
        EXPECT_TRUE(step == "FSP" || step == "SFP") << "at " << i;
    }
}

// Its title, text and button are every backend's duty (tests/duties); Qt's own is the modality.
TEST_F(WindowLifecycleTest, AMessageBoxIsModalForTheWholeProgram)
{
    MessageBoxCloser closer;
    platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    platform->messageBox("Joueur bleu TOUCHE, vous n'avez plus que 2vies");
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].modality, Qt::ApplicationModal);
}

// The game's texts on one line is every backend's duty (tests/duties); Qt's own is that it wraps
// a text wider than half the screen, as the hit message is under a scale factor of 2, the screen
// being half as wide in logical pixels. A text that wide stands for it here.
TEST_F(WindowLifecycleTest, AMessageBoxShowsATextWiderThanHalfTheScreenOnOneLine)
{
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const int halfScreen = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    std::string wide = "Joueur bleu TOUCHE, vous n'avez plus que 2vies";
    while (metrics.horizontalAdvance(QString::fromStdString(wide)) <= halfScreen + 20)
        wide += " encore";
    platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    MessageBoxCloser closer;
    platform->messageBox(wide);
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].textLines, 1);
}

// The keys that answer a box keep answering it whatever the player clicked in it first: a click
// on its text leaves the keyboard focus on the OK button, so that Space still presses it.
TEST_F(WindowLifecycleTest, SpaceAnswersAMessageBoxAfterAClickOnItsText)
{
    platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    bool clicked = false;
    bool answeredBySpace = false;
    int waits = 0;
    QTimer player;
    player.setInterval(10);
    QObject::connect(&player, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        auto* text = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
        if (!text)
            return;
        if (!box->isActiveWindow() && ++waits < 300) {
            box->activateWindow();
            return;
        }
        if (!clicked) {
            QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
            clicked = true;
            return;
        }
        player.stop();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        answeredBySpace = !box->isVisible();
        // Closed all the same if Space did nothing, so that the box returns.
        if (!answeredBySpace)
            box->reject();
    });
    player.start();
    platform->messageBox("perdu");
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(answeredBySpace);
}

} // namespace
