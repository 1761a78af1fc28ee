// The ways the Qt backend works beneath Qt, each with what it was measured to save: the whole
// program against the painting floor (`bench/run program`, rounds side by side with the binary
// before the change; bench/README.md, "Where the time goes").
// - The frames down the X connection (QT_XCB_NO_MITSHM=1) instead of a shared-memory image, which
//   Qt waits on the X server to release before every frame: CPU 1.11 (0.83-1.13) times the floor
//   against 1.24 (1.04-1.52), context switches 0.79 against 0.92 (load 16 to 19).
// - No key releases asked of the X server: CPU 0.75 (0.61-0.93) against 0.83 (0.78-0.94), system
//   calls 0.58 against 0.85, context switches 0.53 against 0.75 (load 0.1 to 0.8).
// - A handler's changes painted straight into the backing store: a tick's frame costs 2.9 us
//   offscreen against 4.5 to 5.6 through the widget's repaint; the program's CPU 0.70 (0.70-0.71)
//   against 0.73 (0.72-0.78) (load 0.5 to 1.9).
// - Each rectangle of a handler's region flushed on its own, since Qt's X11 backing store copies a
//   flushed region as its bounding rectangle: 227 000 pixels a second sent to the X server in play
//   against 1 783 000 (`vormex-xdamage count`, 10 s each, about 40 000 pixels changed in both).
#include "gui/qt/BeneathQt.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <memory>

#if defined(VORMEX_HAS_XCB) && QT_CONFIG(xcb)
#define VORMEX_SELECTS_X11_EVENTS 1
#include <xcb/xcb.h>
#endif

namespace gui::qt {

void chooseImageUpload()
{
    // Read by Qt when it connects to the display. The playfield sends the X server a few hundred
    // pixels per frame: written down the connection itself they cost less than through a
    // shared-memory image, which Qt waits on the X server to release before every frame (a round
    // trip, and the program woken for its answer). A value the player set stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void ignoreKeyReleases(QWindow& window)
{
#if VORMEX_SELECTS_X11_EVENTS
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
    if (!attributes)
        return;
    // Whatever else Qt asked for stays: the window's state, its frame, the pointer. The keyboard's
    // modifiers follow XKB's own state events, not the key releases.
    const std::uint32_t mask = attributes->your_event_mask & ~std::uint32_t(XCB_EVENT_MASK_KEY_RELEASE);
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
#else
    (void)window;
#endif
}

bool paintIntoBackingStore(QWidget& widget, const QRegion& area, const std::function<void(QPainter&)>& paint)
{
    QBackingStore* store = widget.backingStore();
    QWindow* native = widget.windowHandle();
    if (!store || !native || !widget.isVisible() || !native->isExposed() || store->size() != widget.size())
        return false;
    // A top-level widget's backing store is its own, at no offset.
    store->beginPaint(area);
    {
        QPainter painter(store->paintDevice());
        painter.setClipRegion(area);
        paint(painter);
    }
    store->endPaint();
    // One flush per rectangle: Qt's X11 backing store copies a flushed region to the window as its
    // bounding rectangle (a march step's twenty sprites become one 385 x 282 block), so that the X
    // server would take several times the pixels that changed.
    for (const QRect& rect : area)
        store->flush(rect, native);
    return true;
}

} // namespace gui::qt
