/*
 * Sends key events straight to a window's native widget and checks what reaches the program. The
 * first test reads the character codes a recording window has collected; the second plays the game
 * and looks for the shot on screen after a timer tick.
 */
#include "QtFixture.h"
#include "duties/RecorderWindow.h"

#include <QKeyEvent>
#include <QtTest/QTest>

namespace {

// Key and text are given separately, so a row can make them disagree. sendEvent delivers before it
// returns and needs no keyboard focus, so the result can be read at once.
void press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat = false)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(&widget, &event);
}

class KeyboardTest : public QtGameFixture { };

TEST_F(KeyboardTest, TheTextOfAKeyPressIsDeliveredCharacterByCharacter)
{
    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat;
        std::vector<std::int16_t> codes;
    };
    // The codes follow the text, not the key: Key_M with the text "m" gives 109. A character above
    // 255 is left out, as the euro sign is (8364), while é still fits as 233.
    const Row rows[] = {
        { "a digit", Qt::Key_6, Qt::NoModifier, QStringLiteral("6"), false, { 54 } },
        { "Shift with m types M", Qt::Key_M, Qt::ShiftModifier, QStringLiteral("M"), false, { 77 } },
        { "Caps Lock: the key says M, the text m", Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), false, { 109 } },
        { "an auto-repeated key is a key press too", Qt::Key_4, Qt::NoModifier, QStringLiteral("4"), true, { 52 } },
        { "a Latin-1 letter keeps its 8-bit code", Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"), false, { 233 } },
        { "two characters from one key, as an input method may send", Qt::Key_unknown, Qt::NoModifier,
            QStringLiteral("ab"), false, { 97, 98 } },
        { "beyond Latin-1: nothing", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€"), false, {} },
        { "an arrow types nothing", Qt::Key_Right, Qt::NoModifier, QString(), false, {} },
        { "Shift alone types nothing", Qt::Key_Shift, Qt::ShiftModifier, QString(), false, {} },
        { "Enter types a carriage return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false, { 13 } },
    };
    auto& window = platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
    QWidget* widget = gui::qt::QtPlatform::nativeWindow(window);
    ASSERT_NE(widget, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // One window serves all rows, so the codes of the row before must go first.
        window.keys.clear();
        press(*widget, row.key, row.modifiers, row.text, row.autoRepeat);
        EXPECT_EQ(window.keys, row.codes);
    }
}

TEST_F(KeyboardTest, FireKeyPutsAShotLineOnScreenAtTheNextTick)
{
    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool fires;
    };
    // Ctrl+M has the same key as m but the text "\r", so it shows that firing depends on the
    // character.
    const Row rows[] = {
        { "m", Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), true },
        { "Shift+M", Qt::Key_M, Qt::ShiftModifier, QStringLiteral("M"), true },
        { "Ctrl+M types a carriage return", Qt::Key_M, Qt::ControlModifier, QStringLiteral("\r"), false },
        { "n is player 2's key", Qt::Key_N, Qt::NoModifier, QStringLiteral("n"), false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new game for each row, so that no shot from the row before is counted.
        startGame(1);
        press(*widget, row.key, row.modifiers, row.text);
        // The key press alone draws no shot yet; the tick moves it into view, and settling lets it
        // be painted before the grab.
        tick(form1->Timer1);
        settle();
        const QImage image = grabGame();
        // From the cannon's centre (x = 5610, column 374): after one step the shot spans 6250 to
        // 6100, rows 407 to 417.
        int white = 0;
        // The range leaves room around rows 407 to 417, so a shot too long is noticed, and ends
        // above the cannon, whose top row is 427.
        for (int y = 400; y <= 425; ++y)
            white += rgbAt(image, 374, y) == 0xFFFFFF;
        EXPECT_EQ(white, row.fires ? 11 : 0);
    }
}

} // namespace
