#include "gui/qt/NativeFrame.h"

#include <QGuiApplication>
#include <QWindow>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#if defined(VORMEX_HAS_XCB) && QT_CONFIG(xcb)
#define VORMEX_READS_X11_FRAME 1
#include <xcb/xcb.h>
#endif

namespace gui::qt {

namespace {

#if VORMEX_READS_X11_FRAME
    struct FreeReply {
        void operator()(void* reply) const { std::free(reply); }
    };

    xcb_atom_t frameExtentsAtom(xcb_connection_t* connection)
    {
        static const char name[] = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Left, right, top and bottom, as the window manager wrote them on the window; false where it
    // writes none (Weston's XWayland), and Qt finds the frame from the window's parents.
    bool x11FrameExtents(QWindow& window, QMargins& frame)
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return false;
        static const xcb_atom_t atom = frameExtentsAtom(connection);
        if (atom == XCB_ATOM_NONE)
            return false;
        const auto id = static_cast<xcb_window_t>(window.winId());
        const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4 * 4)
            return false;
        const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        frame = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
        return true;
    }
#endif

} // namespace

QMargins nativeFrame(QWindow& window)
{
#if VORMEX_READS_X11_FRAME
    QMargins frame;
    if (x11FrameExtents(window, frame))
        return frame;
#endif
    const QMargins logical = window.frameMargins();
    const double ratio = window.devicePixelRatio();
    const auto device = [ratio](int pixels) { return int(std::lround(pixels * ratio)); };
    return { device(logical.left()), device(logical.top()), device(logical.right()), device(logical.bottom()) };
}

} // namespace gui::qt
