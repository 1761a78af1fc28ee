#include "gui/qt/PlayfieldWidget.h"

#include "gui/qt/KeyReleases.h"
#include "gui/qt/PlayfieldPeer.h"

#include <QBackingStore>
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
    PlayfieldPeer* peer = playfield();
    QBackingStore* store = backingStore();
    QWindow* native = windowHandle();
    if (!peer || !store || !native || !isVisible() || !native->isExposed() || store->size() != size()) {
        repaint(damaged);
        return;
    }
    // The window is a top-level widget: its backing store is its own, at no offset.
    store->beginPaint(damaged);
    {
        QPainter painter(store->paintDevice());
        painter.setClipRegion(damaged);
        peer->paint(painter, damaged);
    }
    store->endPaint();
    // One flush per rectangle: Qt's X11 backing store copies a flushed region to the window as its
    // bounding rectangle (a march step's twenty sprites become one 385 x 282 block), so that the X
    // server would take several times the pixels that changed.
    for (const QRect& rect : damaged)
        store->flush(rect, native);
}

void PlayfieldWidget::paintEvent(QPaintEvent* event)
{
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
    PlayfieldPeer* peer = playfield();
    if (!peer)
        return;
    for (QChar character : event->text()) {
        // A key handler may have closed the window: the rest of the text goes nowhere then.
        if (!peer->keyTyped(character.unicode()))
            return;
    }
}

void PlayfieldWidget::showEvent(QShowEvent* event)
{
    TopLevelWidget::showEvent(event);
    // Shown, the widget has its native window, whose events Qt has chosen by now.
    if (QWindow* native = windowHandle())
        ignoreKeyReleases(*native);
}

bool PlayfieldWidget::focusNextPrevChild(bool) { return false; }

} // namespace gui::qt
