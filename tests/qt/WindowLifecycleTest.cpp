#include "QtFixture.h"
#include "duties/RecorderWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>

#include <algorithm>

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
    const auto paintsAfterIt = [&] {
        const std::size_t at = firstTickPainted();
        return at == std::string::npos ? 0 : std::count(seen.log.begin() + at + 1, seen.log.end(), 'P');
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return paintsAfterIt() >= 8; }, 5000)) << seen.log;
    platform->watchFrames({});
    // Another window keeps the run going: a run that ended leaves the event loop, and the next
    // test's message box would leave its own at once.
    platform->load<RecorderWindow>(gui::WindowStyle::Dialog, "Other");
    loaded.unload();
    // Once a tick's changes have been painted, no paint ever comes between two ticks due together,
    // whichever timer ran out first. Before that the window may not be on the screen yet (a busy
    // machine shows it late): the ticks that run then are painted together once it is, after its
    // first paints. A machine busy enough to hold the repaint back past the next pair of ticks
    // paints both pairs at once: so between two paints the ticks come as whole pairs.
    const std::string played = seen.log.substr(firstTickPainted() + 1);
    SCOPED_TRACE(played);
    std::size_t paints = 0;
    for (std::size_t from = 0, paint; (paint = played.find('P', from)) != std::string::npos; from = paint + 1) {
        ++paints;
        const std::string ticks = played.substr(from, paint - from);
        bool pairs = ticks.size() % 2 == 0;
        for (std::size_t i = 0; pairs && i < ticks.size(); i += 2)
            pairs = ticks.compare(i, 2, "FS") == 0 || ticks.compare(i, 2, "SF") == 0;
        EXPECT_TRUE(pairs) << "ticks " << ticks << " before the paint at " << paint;
    }
    EXPECT_GE(paints, 8u);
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

// Every way a player answers a box closes it: Return and Enter (OK is the default button), Space
// (OK has the keyboard focus, and Tab leaves it there: nothing else in the box takes it, nor does
// a click on its text), Escape, and the close box. The same box answers each in turn, as it is
// shown again for every text.
TEST_F(WindowLifecycleTest, EveryKeyThatAnswersAMessageBoxAndItsCloseBoxAnswerIt)
{
    struct Answer {
        const char* name;
        bool clickOnTextFirst;
        std::vector<Qt::Key> keys; // none: the close box
    };
    const Answer answers[] = {
        { "Return", false, { Qt::Key_Return } },
        { "Enter", false, { Qt::Key_Enter } },
        { "Space", false, { Qt::Key_Space } },
        { "a click on the text, then Space", true, { Qt::Key_Space } },
        { "Escape", false, { Qt::Key_Escape } },
        { "Tab twice, then Space", false, { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space } },
        { "the close box", false, {} },
    };
    platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        bool pressed = false;
        bool answered = false;
        std::vector<std::string> focused;
        int waits = 0;
        QTimer player;
        player.setInterval(10);
        QObject::connect(&player, &QTimer::timeout, [&] {
            auto* box = dynamic_cast<gui::qt::QtMessageBoxDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Keys go to the focused widget of the active window.
            if (!box->isActiveWindow() && ++waits < 300) {
                box->activateWindow();
                return;
            }
            player.stop();
            pressed = true;
            if (answer.clickOnTextFirst) {
                QLabel& text = box->textLabel();
                QTest::mouseClick(&text, Qt::LeftButton, {}, text.rect().center());
            }
            for (const Qt::Key key : answer.keys) {
                QWidget* target = QApplication::focusWidget();
                const bool onOk = target == &box->okButton();
                focused.push_back(onOk ? "OK" : target ? target->metaObject()->className() : "none");
                QTest::keyClick(target ? target : box, key);
            }
            if (answer.keys.empty())
                box->close();
            answered = !box->isVisible();
            // Closed all the same if the answer did nothing, so that the box returns.
            if (!answered)
                box->reject();
        });
        player.start();
        platform->messageBox("perdu");
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(answered);
        EXPECT_EQ(focused, std::vector<std::string>(answer.keys.size(), "OK"));
    }
}

// What a screen reader is told of a box: an alert, named by its title, whose value is its text,
// for every text the box is shown again with.
struct Heard {
    QAccessible::Role role;
    std::string name;
    std::string value;
    bool operator==(const Heard&) const = default;
};

// As "role 8, Vormex: perdu" in a failure message.
void PrintTo(const Heard& heard, std::ostream* os)
{
    *os << "role " << int(heard.role) << ", " << heard.name << ": " << heard.value;
}

TEST_F(WindowLifecycleTest, AMessageBoxIsAnAlertToScreenReadersWithItsText)
{
    std::vector<Heard> heard;
    platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    {
        const MessageBoxCloser reader([&heard](gui::qt::QtMessageBoxDialog& box) {
            if (QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box)) {
                heard.push_back({ alert->role(), alert->text(QAccessible::Name).toStdString(),
                    alert->text(QAccessible::Value).toStdString() });
            }
        });
        platform->messageBox("perdu");
        platform->messageBox("bravo, vous passez au niveau 2");
    }
    const std::vector<Heard> expected = { { QAccessible::AlertMessage, "Vormex", "perdu" },
        { QAccessible::AlertMessage, "Vormex", "bravo, vous passez au niveau 2" } };
    EXPECT_EQ(heard, expected);
}

// A desktop that gives message boxes a font of their own has the box's text drawn in it.
TEST_F(WindowLifecycleTest, AMessageBoxHasTheFontTheDesktopGivesMessageBoxes)
{
    QFont boxFont = QApplication::font();
    boxFont.setPointSizeF(boxFont.pointSizeF() * 2);
    QApplication::setFont(boxFont, "QMessageBox");
    std::string fontSeen;
    platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    {
        const MessageBoxCloser reader([&fontSeen](gui::qt::QtMessageBoxDialog& box) {
            fontSeen = box.textLabel().font().toString().toStdString();
        });
        platform->messageBox("perdu");
    }
    // Every later box of the test program in the application's font again.
    QApplication::setFont(QApplication::font(), "QMessageBox");
    EXPECT_EQ(fontSeen, boxFont.toString().toStdString());
}

} // namespace
