/*
 * Drives the Qt backend with synthetic input and reads back what its widgets show. Keys go to the
 * window's focus widget and clicks to the control's centre, while captions, rectangles and pixels
 * are read from the native widget. Time is real: pump() processes events until its time is up. A
 * message box holds up its caller in a nested event loop, so boxWatch_ fires inside that loop,
 * records the box in boxes and closes it.
 */
#include "qt/QtDriver.h"

#include "gui/qt/DialogPeer.h"
#include "gui/qt/QtMessageBoxDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

namespace duties {

QtDriver::QtDriver()
{
    restart();
    // Every message box is answered from inside its own event loop.
    boxWatch_.setInterval(5);
    QObject::connect(&boxWatch_, &QTimer::timeout, [this] { answerBox(); });
    boxWatch_.start();
}

// Members are destroyed in reverse order of declaration, boxWatch_ before platform_; the reset
// takes the platform down while the watch still exists.
QtDriver::~QtDriver() { platform_.reset(); }

void QtDriver::restart()
{
    // Without the reset, the new platform would be built before the assignment destroyed the old
    // one, and the two would overlap.
    platform_.reset();
    platform_ = std::make_unique<gui::qt::QtPlatform>(argc_, argv_);
}

void QtDriver::answerBox()
{
    // The cast gives null both when nothing modal is open and when the modal widget is of another
    // type.
    auto* box = dynamic_cast<gui::qt::QtMessageBoxDialog*>(QApplication::activeModalWidget());
    // The same box may be shown again for the next text: it is answered again then.
    if (!box || box == answered_)
        return;
    answered_ = box;
    // Connected before the box is answered, since the click can emit finished at once. Being
    // single-shot, the connections do not pile up on a box that is shown repeatedly.
    QObject::connect(box, &QDialog::finished, &boxWatch_, [this] { answered_ = nullptr; }, Qt::SingleShotConnection);
    const QLabel& label = box->textLabel();
    // The buttons the player sees: those of the box's button row.
    const auto* row = box->findChild<QDialogButtonBox*>();
    QPushButton* ok = row ? row->button(QDialogButtonBox::Ok) : nullptr;
    // The third value is true when OK is the row's only button; ok being set implies that row is
    // too. The last is the number of text lines by whole division: a label 48 high with a line
    // spacing of 16 gives 3.
    boxes.push_back({ box->windowTitle().toStdString(), label.text().toStdString(),
        ok != nullptr && row->buttons().size() == 1, label.height() / QFontMetrics(label.font()).lineSpacing() });
    if (duringBox)
        duringBox(boxes.back().text);
    if (ok)
        ok->click();
    else
        box->reject();
}

QWidget* QtDriver::control(const gui::Element& element)
{
    // Without a DialogPeer behind the window the cast gives null, and the element counts as having
    // no widget.
    auto* peer = dynamic_cast<gui::qt::DialogPeer*>(gui::Backend::peer(element.window()));
    return peer ? peer->control(element) : nullptr;
}

QWidget* QtDriver::keyboardTarget(gui::Window& window)
{
    QWidget* native = gui::qt::QtPlatform::nativeWindow(window);
    if (!native)
        return nullptr;
    // QWidget::focusWidget() remembers the focused child even while the window is not the active
    // one.
    QWidget* focused = native->focusWidget();
    return focused ? focused : native;
}

void QtDriver::click(const gui::Control& control)
{
    if (QWidget* widget = this->control(control))
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void QtDriver::type(gui::Window& window, std::string_view text)
{
    for (const char c : text) {
        // Looked up for every character: a key may move the focus or close the window.
        QWidget* target = keyboardTarget(window);
        if (!target)
            return;
        // The key and its text as a keyboard sends them: the text is what the game reads.
        const auto latin1 = static_cast<unsigned char>(c);
        const QChar character(latin1);
        // An 'a' becomes Key_A with the text "a", an 'A' the same key with Shift held. A Latin-1
        // letter such as 0xE9 keeps Key_unknown and is carried by its text alone.
        int key = Qt::Key_unknown;
        if (character.isLetterOrNumber() && latin1 < 128)
            key = character.toUpper().unicode();
        else if (c == ' ')
            key = Qt::Key_Space;
        else if (c == '\r')
            key = Qt::Key_Return;
        const Qt::KeyboardModifiers modifiers = character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key(key), QString(character), modifiers);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key(key), QString(character), modifiers);
    }
}

void QtDriver::press(gui::Window& window, Key key)
{
    QWidget* target = keyboardTarget(window);
    if (!target)
        return;
    switch (key) {
    case Key::Tab:
        QTest::keyClick(target, Qt::Key_Tab);
        break;
    case Key::BackTab:
        QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Key::Up:
        QTest::keyClick(target, Qt::Key_Up);
        break;
    case Key::Down:
        QTest::keyClick(target, Qt::Key_Down);
        break;
    case Key::Space:
        QTest::keyClick(target, Qt::Key_Space);
        break;
    }
}

void QtDriver::closeBox(gui::Window& window)
{
    if (QWidget* native = gui::qt::QtPlatform::nativeWindow(window))
        native->close();
}

// Runs on a later pass of the event loop, not inside this call.
void QtDriver::later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

void QtDriver::pump(double ms)
{
    QElapsedTimer clock;
    clock.start();
    // The body runs before the time is checked, so even pump(0) processes the waiting events once.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (clock.elapsed() < ms);
}

bool QtDriver::runEventLoop(double ms)
{
    // Tells a loop broken off by the watchdog from one that ended by itself, since run() returns
    // in both cases.
    bool hung = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&hung] {
        hung = true;
        QCoreApplication::exit(3);
    });
    watchdog.start(int(ms));
    platform_->run();
    return !hung && platform_->hasEnded();
}

const gui::Element* QtDriver::focusedControl(const gui::Window& window)
{
    // The window's own focus widget: the one that has the keyboard while the window is the active
    // one. Which window is active is the window system's doing (offscreen, none is once a box has
    // gone).
    QWidget* native = gui::qt::QtPlatform::nativeWindow(window);
    QWidget* focused = native ? native->focusWidget() : nullptr;
    if (!focused)
        return nullptr;
    // Maps the focused widget back to its element by comparing pointers. Elements without a widget
    // give null and cannot match, as focused is not null here.
    for (const auto& element : window.elements()) {
        if (control(*element) == focused)
            return element.get();
    }
    return nullptr;
}

bool QtDriver::windowHasFocus(const gui::Window& window)
{
    QWidget* native = gui::qt::QtPlatform::nativeWindow(window);
    // True only when the window itself holds the focus, not one of its child widgets.
    return native && QApplication::focusWidget() == native;
}

bool QtDriver::shownSelected(const gui::OptionButton& option)
{
    auto* radio = qobject_cast<QRadioButton*>(control(option));
    return radio && radio->isChecked();
}

Image QtDriver::grab(const gui::Window& window)
{
    QWidget* native = gui::qt::QtPlatform::nativeWindow(window);
    if (!native)
        return {};
    // The conversion gives a fixed 32-bit layout whatever the pixmap's format; masking then drops
    // the alpha byte, so 0xFF102030 is stored as 0x102030, row by row from the top.
    const QImage shot = native->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Image image { shot.width(), shot.height(), {} };
    image.rgb.reserve(std::size_t(shot.width()) * std::size_t(shot.height()));
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            image.rgb.push_back(shot.pixel(x, y) & 0xFFFFFF);
    }
    return image;
}

std::string QtDriver::caption(const gui::Window& window)
{
    QWidget* native = gui::qt::QtPlatform::nativeWindow(window);
    return native ? native->windowTitle().toStdString() : std::string();
}

ScreenRect QtDriver::client(const gui::Window& window)
{
    // geometry() leaves the window frame out, whereas frameGeometry() in outer() includes it.
    // Without a native window the rectangle is all zeros.
    QWidget* native = gui::qt::QtPlatform::nativeWindow(window);
    const QRect r = native ? native->geometry() : QRect();
    return { r.x(), r.y(), r.width(), r.height() };
}

ScreenRect QtDriver::outer(const gui::Window& window)
{
    QWidget* native = gui::qt::QtPlatform::nativeWindow(window);
    const QRect r = native ? native->frameGeometry() : QRect();
    return { r.x(), r.y(), r.width(), r.height() };
}

std::vector<std::string> QtDriver::captionsOnScreen()
{
    std::vector<std::string> captions;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Hidden top-level widgets and message boxes are left out; boxes are recorded by
        // answerBox() instead.
        if (widget->isVisible() && !dynamic_cast<gui::qt::QtMessageBoxDialog*>(widget))
            captions.push_back(widget->windowTitle().toStdString());
    }
    return captions;
}

std::vector<int> QtDriver::iconSizes(const gui::Window& window)
{
    std::vector<int> sizes;
    if (QWidget* native = gui::qt::QtPlatform::nativeWindow(window)) {
        for (const QSize size : native->windowIcon().availableSizes()) {
            // Each square size is reported by its one side length; others are left out.
            if (size.width() == size.height())
                sizes.push_back(size.width());
        }
    }
    return sizes;
}

} // namespace duties
