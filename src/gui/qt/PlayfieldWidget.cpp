#include "gui/qt/PlayfieldWidget.h"

#include "gui/qt/BeneathQt.h"
#include "gui/qt/PlayfieldPeer.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

namespace gui::qt {

PlayfieldWidget::PlayfieldWidget(PlayfieldPeer& peer)
    : TopLevelWidget(peer)
{
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted by the game: no background fill by Qt first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

PlayfieldPeer* PlayfieldWidget::playfield() const { return static_cast<PlayfieldPeer*>(peer()); }

void PlayfieldWidget::paintNow(const QRegion& changed)
{
    // Spent shots are parked below the client area: what lies outside it is not painted.
    const QRegion damaged = changed & rect();
    if (damaged.isEmpty())
        return;
    if (testAttribute(Qt::WA_PaintOnScreen)) {
        if (!paintOnScreen(damaged))
            repaint(damaged);
        return;
    }
    PlayfieldPeer* peer = playfield();
    if (!peer || !paintIntoBackingStore(*this, damaged, [peer, &damaged](QPainter& painter) { peer->paint(painter, damaged); }))
        repaint(damaged);
}

bool PlayfieldWidget::paintOnScreen(const QRegion& area)
{
    PlayfieldPeer* peer = playfield();
    const auto paintPart = [peer](QPainter& painter, const QRegion& part) { peer->paintPart(painter, part); };
    if (!peer || !paintOnX11Window(*this, band_, area, paintPart))
        return false;
    peer->painted(area);
    return true;
}

QPaintEngine* PlayfieldWidget::paintEngine() const
{
    return testAttribute(Qt::WA_PaintOnScreen) ? nullptr : TopLevelWidget::paintEngine();
}

void PlayfieldWidget::paintEvent(QPaintEvent* event)
{
    // A grab paints into a device of its own even here.
    if (testAttribute(Qt::WA_PaintOnScreen) && !redirected(nullptr)) {
        // Where the window went over to Qt's backing store, Qt paints it again there.
        if (!paintOnScreen(event->region()) && !testAttribute(Qt::WA_PaintOnScreen))
            update();
        return;
    }
    QPainter painter(this);
    if (PlayfieldPeer* peer = playfield())
        peer->paint(painter, event->region());
    else
        painter.fillRect(event->rect(), Qt::black);
}

void PlayfieldWidget::keyPressEvent(QKeyEvent* event)
{
    // The characters typed, so that Shift, Caps Lock and the keyboard layout count; the backend
    // drops those that are no key presses of the game (arrows, Shift itself type nothing).
    event->accept();
    for (QChar character : event->text()) {
        // A key handler may have closed the window: the rest of the text goes nowhere then.
        if (!typed(character.unicode()))
            return;
    }
}

bool PlayfieldWidget::typed(char32_t character)
{
    PlayfieldPeer* peer = playfield();
    return peer && peer->keyTyped(character);
}

void PlayfieldWidget::showEvent(QShowEvent* event)
{
    // Before anything the showing leads to is painted, so that no area is left waiting for the
    // backing store's image.
    if (!testAttribute(Qt::WA_PaintOnScreen))
        choosePaintOnX11Window(*this);
    TopLevelWidget::showEvent(event);
    // Shown, the widget has its native window, whose events Qt has chosen by now.
    QWindow* native = windowHandle();
    if (!native)
        return;
    if (!keyPresses_ || keyPresses_->window() != native->winId())
        keyPresses_ = readKeyPresses(*native, [this](char32_t character) { return typed(character); });
    if (!keyPresses_)
        chooseQtKeyEvents(*native, true);
}

void PlayfieldWidget::focusInEvent(QFocusEvent*) { }

void PlayfieldWidget::focusOutEvent(QFocusEvent*) { }

bool PlayfieldWidget::focusNextPrevChild(bool) { return false; }

} // namespace gui::qt
