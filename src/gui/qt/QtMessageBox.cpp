#include "gui/qt/QtMessageBox.h"

#include "gui/backend/Backend.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>

#include <memory>

namespace gui::qt {

namespace {
    constexpr int kMinimumWidth = 220;

    // Asked by a button row whether its standard buttons get icons, and nothing else.
    class NoButtonIcons : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
            QStyleHintReturn* data) const override
        {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
                return 0;
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    };
}

QtMessageBox::QtMessageBox() = default;

QtMessageBox::~QtMessageBox() { destroy(); }

void QtMessageBox::destroy()
{
    delete kept_.data();
    buttonRowStyle_.reset();
}

void QtMessageBox::run(const QString& text, QWidget* over)
{
    // A box opened while the kept one is open (from inside its event loop) is one of its own.
    if (kept_ && kept_->isVisible()) {
        const std::unique_ptr<QMessageBox> once(build(over));
        show(*once, text);
        return;
    }
    // Once the kept box has gone, it may still be the active window until the window system
    // activates another: the new box goes over the kept one's window then.
    if (kept_ && over == kept_.data())
        over = kept_->parentWidget();
    // Over another window, a new box: it is centred over its window and goes with it.
    if (kept_ && kept_->parentWidget() != over)
        delete kept_.data();
    if (!kept_)
        kept_ = build(over);
    show(*kept_, text);
}

QMessageBox* QtMessageBox::build(QWidget* over)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString::fromUtf8(kMessageBoxTitle), QString(), QMessageBox::NoButton, over);
    // The row's style answers the icon question before the OK button is made; the button itself
    // keeps the application's style and looks as it always does.
    if (auto* row = box->findChild<QDialogButtonBox*>()) {
        if (!buttonRowStyle_)
            buttonRowStyle_ = std::make_unique<NoButtonIcons>(QApplication::style()->name());
        row->setStyle(buttonRowStyle_.get());
    }
    // Its text is read, not selected: a label that the mouse may select builds a text editor's
    // machinery for it (a text document and its layout, 400 kB of Qt's code resident from the first
    // box on), and a click on the text would take the keyboard focus from the OK button, so that
    // Space no longer answered the box.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    box->setStandardButtons(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    // Wide enough for the window manager to show the title beside its buttons, even for "si, si".
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(kMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
            0, 1, grid->columnCount());
    }
    return box;
}

void QtMessageBox::show(QMessageBox& box, const QString& text)
{
    box.setText(text);
    // The text on one line: QMessageBox wraps whatever is wider than half the screen, and under a
    // scale factor the screen is that many times narrower in logical pixels.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setWordWrap(false);
        label->setMinimumWidth(0);
        label->setMinimumWidth(label->sizeHint().width());
    }
    box.exec();
}

} // namespace gui::qt
