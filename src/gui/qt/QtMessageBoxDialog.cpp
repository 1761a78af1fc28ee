#include "gui/qt/QtMessageBoxDialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyle>

namespace gui::qt {

namespace {
    // Wide enough for the window manager to show the title beside its buttons, even for "si, si".
    constexpr int kMinimumWidth = 220;
    // The space before the text of a box without an icon.
    constexpr int kTextIndent = 15;

    // What a screen reader is told of the box: an alert, named by its title, whose value is its text.
    class AlertInterface : public QAccessibleWidget {
    public:
        explicit AlertInterface(QtMessageBoxDialog& box)
            : QAccessibleWidget(&box, QAccessible::AlertMessage)
        {
        }
        QString text(QAccessible::Text kind) const override
        {
            if (kind == QAccessible::Value)
                return static_cast<const QtMessageBoxDialog*>(widget())->text();
            return QAccessibleWidget::text(kind);
        }
    };

    QAccessibleInterface* alertFor(const QString& className, QObject* object)
    {
        // The box has no meta-object of its own: Qt asks for it as a QDialog.
        if (className != QLatin1String("QDialog"))
            return nullptr;
        auto* box = dynamic_cast<QtMessageBoxDialog*>(object);
        return box ? new AlertInterface(*box) : nullptr;
    }
}

QtMessageBoxDialog::QtMessageBoxDialog(const QString& title, QWidget* over, QStyle* buttonRowStyle)
    : QDialog(over, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , text_(new QLabel)
    , buttons_(new QDialogButtonBox)
{
    QAccessible::installFactory(alertFor);
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    // A desktop may give message boxes a font of their own.
    if (const QFont boxFont = QApplication::font("QMessageBox"); !boxFont.isCopyOf(QApplication::font()))
        setFont(boxFont);

    // Plain text: a label left to guess would run Qt's rich-text check on every text, and the
    // code of the rich-text machinery with it. Read, not selected: a click on it leaves the
    // keyboard focus on OK.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    text_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    // The row's style answers the icon question before the OK button is made; the button itself
    // keeps the application's look.
    buttons_->setStyle(buttonRowStyle);
    buttons_->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    buttons_->setStandardButtons(QDialogButtonBox::Ok);
    ok_ = buttons_->button(QDialogButtonBox::Ok);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    grid->addItem(new QSpacerItem(kTextIndent, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 0, 2, 1);
    grid->addWidget(text_, 0, 1);
    grid->addWidget(buttons_, 2, 0, 1, 2);
    grid->addItem(new QSpacerItem(kMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0, 1, 2);
    // The box's size is set from its contents at every showing, not kept in step by the layout.
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(grid);
}

void QtMessageBoxDialog::setText(const QString& text) { text_->setText(text); }

QString QtMessageBoxDialog::text() const { return text_->text(); }

QPaintEngine* QtMessageBoxDialog::paintEngine() const
{
    return testAttribute(Qt::WA_PaintOnScreen) ? nullptr : QDialog::paintEngine();
}

void QtMessageBoxDialog::paintEvent(QPaintEvent* event)
{
    // A grab paints into a device of its own even here.
    if (testAttribute(Qt::WA_PaintOnScreen) && !redirected(nullptr))
        onScreen_.paint(event->region());
    else
        QDialog::paintEvent(event);
}

void QtMessageBoxDialog::showEvent(QShowEvent* event)
{
    onScreen_.choose(*this);
    // Sized here, once polished, and before QDialog centres it over its window. The label does not
    // wrap: the text stays on one line however wide (a QMessageBox wraps beyond half the screen's
    // width, which under a scale factor of 2 the hit message is).
    layout()->activate();
    setFixedSize(layout()->totalMinimumSize());
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    QDialog::showEvent(event);
}

} // namespace gui::qt
