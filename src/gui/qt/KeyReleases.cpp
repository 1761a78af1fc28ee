#include "gui/qt/KeyReleases.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <memory>

#if defined(VORMEX_HAS_XCB) && QT_CONFIG(xcb)
#define VORMEX_SELECTS_X11_EVENTS 1
#include <xcb/xcb.h>
#endif

namespace gui::qt {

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

} // namespace gui::qt
