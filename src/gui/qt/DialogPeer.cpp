#include "gui/qt/DialogPeer.h"

#include "gui/Platform.h"
#include "gui/qt/ButtonCaption.h"
#include "gui/qt/DialogFont.h"
#include "gui/qt/Pixels.h"
#include "gui/qt/QtPlatform.h"
#include "gui/qt/TopLevelWidget.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace gui::qt {

namespace {

    // The peer of a dialog widget, while there is one.
    DialogPeer* peerOf(const QPointer<TopLevelWidget>& widget)
    {
        return widget ? static_cast<DialogPeer*>(widget->peer()) : nullptr;
    }

    // A command button with a colour of its own has a face of exactly that colour: the style would
    // shade it with a gradient in which no pixel has the colour. Flat, in a plain frame that is
    // thicker while the button has the focus or is held down.
    void paintFlat(QPushButton& push, const QColor& face)
    {
        QPalette palette = push.palette();
        palette.setColor(QPalette::Button, face);
        push.setPalette(palette);
        const QString frame = face.darker(300).name();
        const QString focus = push.palette().color(QPalette::Highlight).name();
        push.setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2; }"
                                          "QPushButton:focus { border: 2px solid %3; }"
                                          "QPushButton:pressed { border: 3px solid %2; }")
                               .arg(face.name(), frame, focus));
    }
}

DialogPeer::DialogPeer(QtPlatform& platform, Window& window)
    : TopLevelPeer(platform, window)
{
    adopt(new TopLevelWidget(*this));
    build();
}

QWidget* DialogPeer::control(const Element& element) const
{
    for (const auto& [owner, control] : controls_) {
        if (owner == &element)
            return control;
    }
    return nullptr;
}

void DialogPeer::build()
{
    TopLevelWidget* parent = &widget();
    const QPointer<TopLevelWidget> guard(parent);
    for (const auto& owned : window_.elements()) {
        Element& element = *owned;
        QWidget* control = nullptr;
        switch (element.kind()) {
        case ElementKind::CommandButton: {
            auto& button = static_cast<CommandButton&>(element);
            auto* push = new QPushButton(parent);
            push->setAutoDefault(false);
            QObject::connect(push, &QPushButton::clicked, [guard, &button] {
                if (DialogPeer* peer = peerOf(guard))
                    peer->clicked(button);
            });
            control = push;
            break;
        }
        case ElementKind::OptionButton: {
            auto& option = static_cast<OptionButton&>(element);
            auto* radio = new QRadioButton(parent);
            if (!options_) {
                options_ = new QButtonGroup(parent);
                options_->setExclusive(true);
            }
            options_->addButton(radio);
            QObject::connect(radio, &QRadioButton::clicked, [guard, &option] {
                if (DialogPeer* peer = peerOf(guard))
                    peer->optionClicked(option);
            });
            control = radio;
            break;
        }
        case ElementKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            label->setAutoFillBackground(true);
            control = label;
            break;
        }
        default:
            break;
        }
        if (!control)
            continue;
        controls_.emplace_back(&element, control);
        sync(element);
        control->show();
    }
    orderTabs();
}

void DialogPeer::orderTabs()
{
    // Of an option group, Qt lets Tab stop at one button only (the arrows move within the group),
    // as desktop dialogs do.
    QWidget* previous = nullptr;
    for (const Control* element : window_.tabOrder()) {
        QWidget* next = control(*element);
        if (previous && next)
            QWidget::setTabOrder(previous, next);
        if (next)
            previous = next;
    }
}

void DialogPeer::sync(Element& element)
{
    QWidget* control = this->control(element);
    if (!control)
        return;
    control->setGeometry(toQRect(gui::pixelRect(static_cast<BoxElement&>(element).rect())));
    switch (element.kind()) {
    case ElementKind::CommandButton: {
        auto& button = static_cast<CommandButton&>(element);
        auto* push = static_cast<QPushButton*>(control);
        const QString caption = QString::fromStdString(button.Caption);
        QFont font = dialogFont(button.font);
        push->setText(fitButtonCaption(caption, font, control->size()));
        push->setFont(font);
        push->setAccessibleName(caption);
        if (button.hasBackground)
            paintFlat(*push, toQColor(button.background));
        break;
    }
    case ElementKind::OptionButton: {
        auto& option = static_cast<OptionButton&>(element);
        auto* radio = static_cast<QRadioButton*>(control);
        radio->setText(QString::fromStdString(option.Caption));
        radio->setFont(dialogFont(option.font));
        syncOptions();
        break;
    }
    case ElementKind::Label: {
        auto& label = static_cast<Label&>(element);
        auto* text = static_cast<QLabel*>(control);
        text->setText(QString::fromStdString(label.Caption));
        text->setFont(dialogFont(label.font));
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, toQColor(label.foreground));
        palette.setColor(QPalette::Window, toQColor(label.background));
        text->setPalette(palette);
        break;
    }
    default:
        break;
    }
}

void DialogPeer::syncOptions()
{
    if (!options_)
        return;
    // An exclusive group refuses to clear its checked button; the game may clear them all.
    options_->setExclusive(false);
    for (const auto& [element, control] : controls_) {
        if (element->kind() != ElementKind::OptionButton)
            continue;
        auto* radio = static_cast<QRadioButton*>(control);
        const bool value = static_cast<OptionButton&>(*element).Value;
        if (radio->isChecked() != value) {
            const QSignalBlocker quiet(radio);
            radio->setChecked(value);
        }
    }
    options_->setExclusive(true);
}

void DialogPeer::contentChanged(Element& element, const TwipRect&, const TwipRect&) { sync(element); }

void DialogPeer::backgroundChanged()
{
    QPalette palette = widget().palette();
    palette.setColor(QPalette::Window, toQColor(window_.BackColor));
    widget().setPalette(palette);
    widget().setAutoFillBackground(true);
}

void DialogPeer::takeFocus()
{
    for (QWidget* candidate = widget().nextInFocusChain(); candidate && candidate != &widget();
         candidate = candidate->nextInFocusChain()) {
        if (candidate->focusPolicy() != Qt::NoFocus && candidate->isEnabled()) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void DialogPeer::clicked(CommandButton& button)
{
    platform_.deliverClick(window_, button);
}

void DialogPeer::optionClicked(OptionButton& option)
{
    const QPointer<TopLevelWidget> guard(&widget());
    platform_.deliverOptionClick(window_, option);
    // A click dropped while a message box is open must not leave the group showing it.
    if (DialogPeer* peer = peerOf(guard))
        peer->syncOptions();
}

} // namespace gui::qt
