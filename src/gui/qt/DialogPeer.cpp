#include "gui/qt/DialogPeer.h"

#include "gui/Platform.h"
#include "gui/qt/BeneathQt.h"
#include "gui/qt/ButtonCaption.h"
#include "gui/qt/DialogFont.h"
#include "gui/qt/Pixels.h"
#include "gui/qt/QtPlatform.h"
#include "gui/qt/TopLevelWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace gui::qt {

namespace {

    // The peer of a dialog widget, while there is one.
    DialogPeer* peerOf(const QPointer<TopLevelWidget>& widget)
    {
        return widget ? static_cast<DialogPeer*>(widget->peer()) : nullptr;
    }

    // Hands the arrow keys pressed on an option button to the dialog core, which moves the
    // selection within the group; Qt's own group would move by the buttons' places on screen.
    class ArrowKeys final : public QObject {
    public:
        ArrowKeys(QObject& parent, std::function<bool(int step)> pressed)
            : QObject(&parent)
            , pressed_(std::move(pressed))
        {
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress)
                return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & ~Qt::KeypadModifier)
                return false;
            switch (key->key()) {
            case Qt::Key_Down:
            case Qt::Key_Right:
                return pressed_(1);
            case Qt::Key_Up:
            case Qt::Key_Left:
                return pressed_(-1);
            default:
                return false;
            }
        }

    private:
        std::function<bool(int step)> pressed_;
    };

    // The dialog's window, painted on screen where it can be (DialogOnX11Window).
    class DialogWidget final : public TopLevelWidget {
    public:
        using TopLevelWidget::TopLevelWidget;

        QPaintEngine* paintEngine() const override
        {
            return testAttribute(Qt::WA_PaintOnScreen) ? nullptr : TopLevelWidget::paintEngine();
        }

    protected:
        void showEvent(QShowEvent* event) override
        {
            onScreen_.choose(*this);
            TopLevelWidget::showEvent(event);
        }

        void paintEvent(QPaintEvent* event) override
        {
            // A grab paints into a device of its own even here.
            if (testAttribute(Qt::WA_PaintOnScreen) && !redirected(nullptr))
                onScreen_.paint(event->region());
            else
                TopLevelWidget::paintEvent(event);
        }

    private:
        DialogOnX11Window onScreen_;
    };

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
    , core_(platform, window, *this)
{
    adopt(new DialogWidget(*this));
    useDialog(core_);
    core_.build();
}

QWidget* DialogPeer::control(const Element& element) const
{
    const int index = core_.control(element);
    return index < 0 ? nullptr : controls_[std::size_t(index)];
}

void DialogPeer::create(DialogCore::Kind kind, bool)
{
    // Of an option group, Qt lets Tab stop at one button only (the arrows move within the group),
    // as desktop dialogs do; the controls are made in tab order, which is the focus chain's.
    TopLevelWidget* parent = &widget();
    const QPointer<TopLevelWidget> guard(parent);
    const int index = int(controls_.size());
    const auto clicked = [guard, index] {
        if (DialogPeer* peer = peerOf(guard))
            peer->core_.clicked(index);
    };
    QWidget* control = nullptr;
    switch (kind) {
    case DialogCore::Kind::CommandButton: {
        auto* push = new QPushButton(parent);
        push->setAutoDefault(false);
        QObject::connect(push, &QPushButton::clicked, clicked);
        control = push;
        break;
    }
    case DialogCore::Kind::OptionButton: {
        auto* radio = new QRadioButton(parent);
        if (!options_) {
            options_ = new QButtonGroup(parent);
            options_->setExclusive(true);
        }
        options_->addButton(radio);
        QObject::connect(radio, &QRadioButton::clicked, clicked);
        radio->installEventFilter(new ArrowKeys(*radio, [guard, index](int step) {
            DialogPeer* peer = peerOf(guard);
            return peer && peer->core_.arrowPressed(index, step);
        }));
        control = radio;
        break;
    }
    case DialogCore::Kind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setAutoFillBackground(true);
        control = label;
        break;
    }
    }
    controls_.push_back(control);
}

void DialogPeer::place(int control, const TwipRect& rect)
{
    QWidget* placed = controls_[std::size_t(control)];
    placed->setGeometry(toQRect(gui::pixelRect(rect)));
    // Shown once it has its place: a control shown unsized is first sized by Qt to fit its text in
    // the application's font, which loads that font for nothing (a font match, its fallbacks).
    placed->show();
}

void DialogPeer::setFont(int control, const Font& font) { controls_[std::size_t(control)]->setFont(dialogFont(font)); }

void DialogPeer::setText(int control, const std::string& text)
{
    QWidget* shown = controls_[std::size_t(control)];
    const QString caption = QString::fromStdString(text);
    if (auto* push = qobject_cast<QPushButton*>(shown)) {
        // Narrowed from the element's own font each time, as a new caption may fit where the old did not.
        QFont font = dialogFont(core_.element(control).font);
        push->setText(fitButtonCaption(caption, font, push->size()));
        push->setFont(font);
        push->setAccessibleName(caption);
    } else if (auto* radio = qobject_cast<QRadioButton*>(shown)) {
        radio->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(shown)) {
        label->setText(caption);
    }
}

void DialogPeer::setColours(int control, std::optional<Colour> text, Colour background)
{
    QWidget* shown = controls_[std::size_t(control)];
    if (auto* push = qobject_cast<QPushButton*>(shown)) {
        paintFlat(*push, toQColor(background));
        return;
    }
    QPalette palette = shown->palette();
    if (text)
        palette.setColor(QPalette::WindowText, toQColor(*text));
    palette.setColor(QPalette::Window, toQColor(background));
    shown->setPalette(palette);
}

void DialogPeer::setChecked(int control, bool checked)
{
    auto* radio = static_cast<QRadioButton*>(controls_[std::size_t(control)]);
    if (radio->isChecked() == checked)
        return;
    // An exclusive group refuses to clear its checked button; the game may clear them all.
    options_->setExclusive(false);
    {
        const QSignalBlocker quiet(radio);
        radio->setChecked(checked);
    }
    options_->setExclusive(true);
}

void DialogPeer::focus(int control) { controls_[std::size_t(control)]->setFocus(Qt::TabFocusReason); }

int DialogPeer::focused() const
{
    const auto found = std::find(controls_.begin(), controls_.end(), QApplication::focusWidget());
    return found == controls_.end() ? -1 : int(found - controls_.begin());
}

void DialogPeer::contentChanged(Element& element, const TwipRect&, const TwipRect&) { core_.elementChanged(element); }

void DialogPeer::backgroundChanged()
{
    QPalette palette = widget().palette();
    palette.setColor(QPalette::Window, toQColor(window_.BackColor));
    widget().setPalette(palette);
    widget().setAutoFillBackground(true);
}

void DialogPeer::takeFocus() { core_.takeFocus(); }

} // namespace gui::qt
