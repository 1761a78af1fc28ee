#include "gui/qt/QtMessageBox.h"

#include "gui/backend/Backend.h"
#include "gui/qt/QtMessageBoxDialog.h"

#include <QApplication>
#include <QProxyStyle>

#include <memory>

namespace gui::qt {

namespace {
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
        const std::unique_ptr<QtMessageBoxDialog> once(build(over));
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

QtMessageBoxDialog* QtMessageBox::build(QWidget* over)
{
    if (!buttonRowStyle_)
        buttonRowStyle_ = std::make_unique<NoButtonIcons>(QApplication::style()->name());
    return new QtMessageBoxDialog(QString::fromUtf8(kMessageBoxTitle), over, buttonRowStyle_.get());
}

void QtMessageBox::show(QtMessageBoxDialog& box, const QString& text)
{
    box.setText(text);
    box.exec();
}

} // namespace gui::qt
