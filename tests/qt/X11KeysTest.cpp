#include "QtFixture.h"
#include "duties/RecorderWindow.h"

#include <QGuiApplication>
#include <QProcess>
#include <QWindow>
#include <QtTest/QTest>

#include <vector>

// The game window's keys as the X server sends them: on X11 the playfield reads its key presses
// beneath Qt and translates them itself, so these type through the X server (xdotool) on a real
// display with a window manager (the end-to-end scenario x11_keys); offscreen there is none.
namespace {

// Counts the key presses Qt itself delivers to one widget.
class QtKeyPresses : public QObject {
public:
    explicit QtKeyPresses(QWidget& widget)
        : widget_(widget)
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~QtKeyPresses() override { QApplication::instance()->removeEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::KeyPress)
            ++count;
        return false;
    }

private:
    QWidget& widget_;
};

bool run(const QString& program, const QStringList& arguments)
{
    return QProcess::execute(program, arguments) == 0;
}

class X11KeysTest : public QtFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display";
        window = &platform->load<RecorderWindow>(gui::WindowStyle::Playfield);
        widget = gui::qt::QtPlatform::nativeWindow(*window);
        ASSERT_NE(widget, nullptr);
        // Shown once the load handler has returned.
        ASSERT_TRUE(QTest::qWaitFor([this] { return widget->windowHandle() != nullptr; }, 5000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->windowHandle()));
        widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget->windowHandle()));
    }

    void TearDown() override
    {
        if (layoutChanged)
            run(QStringLiteral("setxkbmap"), { QStringLiteral("us") });
    }

    // The codes the window receives for `keys` typed through the X server: a full stop typed after
    // them marks the end, so that keys typing nothing are waited for too.
    std::vector<std::int16_t> typed(const QStringList& keys)
    {
        window->keys.clear();
        QStringList arguments { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20") };
        arguments << keys << QStringLiteral("period");
        if (!run(QStringLiteral("xdotool"), arguments))
            return { -1 };
        constexpr std::int16_t kEnd = '.';
        if (!QTest::qWaitFor([this] { return !window->keys.empty() && window->keys.back() == kEnd; }, 5000))
            return { -2 };
        return { window->keys.begin(), window->keys.end() - 1 };
    }

    RecorderWindow* window = nullptr;
    QWidget* widget = nullptr;
    bool layoutChanged = false;
};

// What each key types reaches the game once, as the keyboard's state had it at that press, and
// Qt's own key events never see it.
TEST_F(X11KeysTest, EachKeyTypesItsTextOnceWithTheKeyboardsState)
{
    struct Row {
        const char* what;
        QStringList keys;
        std::vector<std::int16_t> codes;
    };
    const Row rows[] = {
        { "a letter", { "m" }, { 'm' } },
        { "a digit", { "6" }, { '6' } },
        { "Shift with a letter", { "shift+m" }, { 'M' } },
        { "Shift with a digit", { "shift+4" }, { '$' } },
        { "Shift let go before the next key", { "shift+4", "4" }, { '$', '4' } },
        { "Caps Lock on, then off", { "Caps_Lock", "m", "Caps_Lock", "m" }, { 'M', 'm' } },
        { "Tab is typed, not a focus move", { "Tab" }, { '\t' } },
        { "Return", { "Return" }, { '\r' } },
        { "an arrow types nothing", { "Right" }, {} },
        { "Shift alone types nothing", { "shift" }, {} },
    };
    QtKeyPresses qtPresses(*widget);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(typed(row.keys), row.codes);
    }
    EXPECT_EQ(qtPresses.count, 0) << "Qt delivered key presses of its own";
}

// Another layout set while the program runs counts from the next key: "a" in the French layout
// is the key that types "q" in the American one.
TEST_F(X11KeysTest, ALayoutChangedWhileRunningCountsAtOnce)
{
    ASSERT_EQ(typed({ "a" }), std::vector<std::int16_t> { 'a' });
    layoutChanged = true;
    ASSERT_TRUE(run(QStringLiteral("setxkbmap"), { QStringLiteral("fr") }));
    EXPECT_EQ(typed({ "a", "q" }), (std::vector<std::int16_t> { 'a', 'q' }));
    EXPECT_EQ(typed({ "shift+ampersand" }), std::vector<std::int16_t> { '1' });
}

} // namespace
