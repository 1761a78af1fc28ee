#include "gui/qt/NativeFrame.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#if defined(VORMEX_HAS_XCB) && QT_CONFIG(xcb)
#define VORMEX_READS_X11_FRAME 1
#include <xcb/xcb.h>
#endif

namespace gui::qt {

namespace {

    // Weston's window manager for XWayland (Weston 10) frames a window with a 6-pixel border and a
    // 27-pixel title bar, and draws a 32-pixel drop shadow around that, all inside the window it
    // puts around the game's: that window stands 38, 59, 38 and 38 pixels out from the client
    // area, and a window mapped at (100, 200) has it at (68, 168), its frame's corner at (100, 200).
    constexpr int kWestonShadow = 32;
    const QMargins kWestonFrame(6, 27, 6, 6);

#if VORMEX_READS_X11_FRAME
    struct FreeReply {
        void operator()(void* reply) const { std::free(reply); }
    };

    xcb_connection_t* x11Connection()
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return x11 ? x11->connection() : nullptr;
    }

    // The atoms asked about, interned once for the program (it has one connection to the X server),
    // all in one round trip.
    struct Atoms {
        xcb_atom_t supportingCheck, selection, name, utf8, frameExtents;
    };

    const Atoms& atoms(xcb_connection_t* connection)
    {
        static const Atoms interned = [connection] {
            const char* const names[]
                = { "_NET_SUPPORTING_WM_CHECK", "WM_S0", "_NET_WM_NAME", "UTF8_STRING", "_NET_FRAME_EXTENTS" };
            xcb_intern_atom_cookie_t cookies[std::size(names)];
            for (std::size_t i = 0; i < std::size(names); ++i)
                cookies[i] = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(names[i])), names[i]);
            xcb_atom_t found[std::size(names)];
            for (std::size_t i = 0; i < std::size(names); ++i) {
                const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
                    xcb_intern_atom_reply(connection, cookies[i], nullptr));
                found[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            }
            return Atoms { found[0], found[1], found[2], found[3], found[4] };
        }();
        return interned;
    }

    xcb_get_property_cookie_t askProperty(
        xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        return xcb_get_property(connection, 0, window, name, type, 0, 256);
    }

    // The value of a property asked for, empty where the window has none of that type. A window
    // gone meanwhile is an error taken here, not one for Qt to report.
    std::string property(xcb_connection_t* connection, xcb_get_property_cookie_t asked, xcb_atom_t type)
    {
        xcb_generic_error_t* error = nullptr;
        const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
            xcb_get_property_reply(connection, asked, &error));
        std::free(error);
        if (!reply || reply->type != type)
            return {};
        const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return std::string(value, std::size_t(xcb_get_property_value_length(reply.get())));
    }

    Framer x11Framer(xcb_connection_t* connection)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (!screen)
            return Framer::WindowManager;
        const Atoms& atom = atoms(connection);
        // The window that an EWMH window manager names on the root window as its own, if it names
        // itself there too (a window manager that has ended leaves a stale one behind); its name is
        // asked at the same time.
        const std::string onRoot = property(
            connection, askProperty(connection, screen->root, atom.supportingCheck, XCB_ATOM_WINDOW), XCB_ATOM_WINDOW);
        xcb_window_t check = XCB_WINDOW_NONE;
        if (onRoot.size() == sizeof check) {
            std::memcpy(&check, onRoot.data(), sizeof check);
            const auto itself = askProperty(connection, check, atom.supportingCheck, XCB_ATOM_WINDOW);
            const auto name = askProperty(connection, check, atom.name, atom.utf8);
            const bool named = property(connection, itself, XCB_ATOM_WINDOW) == onRoot;
            const std::string wmName = property(connection, name, atom.utf8);
            if (named)
                return wmName == "Weston WM" ? Framer::WestonXWayland : Framer::WindowManager;
        }
        // Without EWMH, a window manager still holds the ICCCM selection of the screen.
        const std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> owner(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom.selection), nullptr));
        return owner && owner->owner != XCB_WINDOW_NONE ? Framer::WindowManager : Framer::NoWindowManager;
    }

    // Left, right, top and bottom, as the window manager wrote them on the window; false where it
    // writes none (Weston's XWayland), and Qt finds the frame from the window's parents.
    bool x11FrameExtents(QWindow& window, QMargins& frame)
    {
        xcb_connection_t* connection = x11Connection();
        if (!connection)
            return false;
        const xcb_atom_t atom = atoms(connection).frameExtents;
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

Framer framer()
{
#if VORMEX_READS_X11_FRAME
    if (xcb_connection_t* connection = x11Connection())
        return x11Framer(connection);
#endif
    return Framer::WindowManager;
}

QMargins nativeFrame(QWindow& window)
{
#if VORMEX_READS_X11_FRAME
    QMargins announced;
    if (x11FrameExtents(window, announced))
        return announced;
#endif
    const QMargins logical = window.frameMargins();
    const double ratio = window.devicePixelRatio();
    const auto device = [ratio](int pixels) { return int(std::lround(pixels * ratio)); };
    QMargins frame { device(logical.left()), device(logical.top()), device(logical.right()), device(logical.bottom()) };
    // The shadow is drawn where the window is not: what the player sees of the frame is inside it.
    // A window without it (maximised, say) has a thinner frame than the shadow, and keeps it all.
    const int thinnest = std::min({ frame.left(), frame.top(), frame.right(), frame.bottom() });
    if (thinnest >= kWestonShadow && framer() == Framer::WestonXWayland)
        frame -= QMargins(kWestonShadow, kWestonShadow, kWestonShadow, kWestonShadow);
    return frame;
}

QMargins frameBeforeMapping() { return framer() == Framer::WestonXWayland ? kWestonFrame : QMargins(); }

bool frameReadableBeforeMapping()
{
#if VORMEX_READS_X11_FRAME
    if (x11Connection())
        return false;
#endif
    return true;
}

} // namespace gui::qt
