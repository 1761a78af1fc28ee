// The game window's key presses read beneath Qt, with what it was measured to save.
// On X11 Qt reads the X connection on a thread of its own, which wakes the main thread for every
// event; each key press then takes QtGui's key path (shortcut map, input method, focus widget) and
// has Qt write the window's _NET_WM_USER_TIME, which the X server sends back as a PropertyNotify:
// two threads woken twice a key. Here the window's key presses come on a connection of the
// program's own, read on the main thread when its socket is readable, translated by xkbcommon
// (the library Qt translates with, on the same keymap), and Qt's connection no longer asks for them.
// `VORMEX_BENCH_BEFORE=<the binary reading them through Qt> bench/run program` (5 rounds of 30 s,
// both players typing, boxes answered; load 5.3 to 19): the program's CPU 0.82 (0.76-0.98) times
// the SDL2 floor's where the binary before took 1.21 (1.12-1.44), 0.46 (0.46-0.48) times the naive
// Qt floor's against 0.68 (0.61-0.78); round by round 0.68 (0.59-0.75) times the binary before's,
// its context switches 145 a second against 300, the X server's CPU 0.71 (0.60-0.75) times. Qt's
// event thread then nearly sleeps through play: 0.0001 to 0.0011 s/s against 0.0047 to 0.0062
// (5 interleaved rounds of 15 s of the two alone, load 1.9 to 8.1).
#include "gui/qt/BeneathQtKeys.h"

#include "gui/qt/BeneathQt.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QString>
#include <QWindow>

#if defined(VORMEX_HAS_XCB) && defined(VORMEX_HAS_XKB_X11) && QT_CONFIG(xcb)
#define VORMEX_READS_X11_KEYS 1
#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#define explicit explicit_ // xkb.h names a structure member so
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>
#endif

namespace gui::qt {

#if VORMEX_READS_X11_KEYS
namespace {

    // The keymap of the core keyboard, read again whenever the X server says it changed.
    class Keymap {
    public:
        explicit Keymap(xcb_connection_t* connection)
            : connection_(connection)
            , context_(xkb_context_new(xkb_context_flags(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES)))
        {
            if (context_)
                device_ = xkb_x11_get_core_keyboard_device_id(connection_);
            reload();
        }
        ~Keymap()
        {
            if (state_)
                xkb_state_unref(state_);
            if (keymap_)
                xkb_keymap_unref(keymap_);
            if (context_)
                xkb_context_unref(context_);
        }
        Keymap(const Keymap&) = delete;
        Keymap& operator=(const Keymap&) = delete;

        bool ready() const { return state_ != nullptr; }
        std::int32_t device() const { return device_; }

        void reload()
        {
            if (!context_ || device_ < 0)
                return;
            xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
            xkb_state* state = keymap ? xkb_state_new(keymap) : nullptr;
            if (!state) {
                // A keymap that could not be read leaves the one before in use.
                if (keymap)
                    xkb_keymap_unref(keymap);
                return;
            }
            if (state_)
                xkb_state_unref(state_);
            if (keymap_)
                xkb_keymap_unref(keymap_);
            keymap_ = keymap;
            state_ = state;
        }

        // The text of a key pressed with the modifiers and the layout group of the event's state:
        // the keyboard's state as it was at that press, latched and locked modifiers (Caps Lock)
        // included, so that no key release nor state event is needed.
        QString text(xcb_keycode_t key, std::uint16_t eventState)
        {
            const xkb_mod_mask_t modifiers = eventState & 0xff;
            const xkb_layout_index_t group = (eventState >> 13) & 3;
            xkb_state_update_mask(state_, modifiers, 0, 0, 0, 0, group);
            char utf8[64];
            const int length = xkb_state_key_get_utf8(state_, key, utf8, sizeof utf8);
            return length > 0 ? QString::fromUtf8(utf8, std::min<int>(length, sizeof utf8 - 1)) : QString();
        }

    private:
        xcb_connection_t* connection_;
        xkb_context* context_;
        std::int32_t device_ = -1;
        xkb_keymap* keymap_ = nullptr;
        xkb_state* state_ = nullptr;
    };

    class X11KeyPressReader final : public KeyPressReader {
    public:
        X11KeyPressReader(xcb_connection_t* connection, std::uint8_t xkbEvents, QWindow& window,
            std::function<bool(char32_t)> typed)
            : connection_(connection)
            , xkbEvents_(xkbEvents)
            , keymap_(connection)
            , window_(&window)
            , id_(static_cast<xcb_window_t>(window.winId()))
            , typed_(std::move(typed))
        {
        }
        ~X11KeyPressReader() override
        {
            notifier_.reset();
            xcb_disconnect(connection_);
        }

        unsigned long long window() const override { return id_; }

        // Asks the X server for the window's key presses and the keyboard's changes on this
        // connection, then takes them from Qt's. False, Qt's connection untouched, if the server
        // refused.
        bool start()
        {
            if (!keymap_.ready() || !ownsWindow())
                return false;
            const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
            const std::uint16_t parts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS
                | XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS
                | XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
            const xcb_void_cookie_t keyboard = xcb_xkb_select_events_checked(connection_,
                xcb_xkb_device_spec_t(keymap_.device()), events, 0, events, parts, parts, nullptr);
            const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
            const xcb_void_cookie_t keys
                = xcb_change_window_attributes_checked(connection_, id_, XCB_CW_EVENT_MASK, &mask);
            for (const xcb_void_cookie_t cookie : { keyboard, keys }) {
                if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
                    std::free(error);
                    return false;
                }
            }
            // From here both connections get the presses: Qt's stops asking for them only now, so
            // that none is lost between the two.
            chooseQtKeyEvents(*window_, false);
            notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
            QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
            // Events the replies above brought along wait in the connection's queue already.
            readEvents();
            return true;
        }

    private:
        // Whether the window this connection sees by that number is the program's own: Qt may
        // have been sent to another display than $DISPLAY (-display), where the same number can
        // name someone else's window. Qt marks each of its windows with the program's process.
        bool ownsWindow()
        {
            static constexpr char kName[] = "_NET_WM_PID";
            const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
                xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 1, sizeof kName - 1, kName), nullptr),
                &std::free);
            if (!atom || atom->atom == XCB_ATOM_NONE)
                return false;
            const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> pid(
                xcb_get_property_reply(connection_,
                    xcb_get_property(connection_, 0, id_, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
                &std::free);
            if (!pid || pid->format != 32 || xcb_get_property_value_length(pid.get()) != 4)
                return false;
            return *static_cast<const std::uint32_t*>(xcb_get_property_value(pid.get())) == std::uint32_t(getpid());
        }

        void readEvents()
        {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
                const std::uint8_t type = event->response_type & 0x7f;
                if (type == XCB_KEY_PRESS) {
                    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
                    if (press->event == id_ && !deliver(keymap_.text(press->detail, press->state)))
                        return;
                } else if (type == xkbEvents_) {
                    // Both kinds say the keymap changed: another layout, keys remapped.
                    keymap_.reload();
                }
            }
            if (xcb_connection_has_error(connection_)) {
                // The connection is gone (the X server broke it): the window's keys go back to Qt.
                notifier_->setEnabled(false);
                if (window_)
                    chooseQtKeyEvents(*window_, true);
            }
        }

        // False once the receiver takes no more: this reader may be gone with its window then.
        bool deliver(const QString& text)
        {
            for (const QChar character : text) {
                if (!typed_(character.unicode()))
                    return false;
            }
            return true;
        }

        xcb_connection_t* connection_;
        std::uint8_t xkbEvents_;
        Keymap keymap_;
        QPointer<QWindow> window_;
        xcb_window_t id_;
        std::function<bool(char32_t)> typed_;
        std::unique_ptr<QSocketNotifier> notifier_;
    };

} // namespace
#endif

std::unique_ptr<KeyPressReader> readKeyPresses(QWindow& window, std::function<bool(char32_t)> typed)
{
#if VORMEX_READS_X11_KEYS
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    // The display Qt is on: $DISPLAY, as Qt reads it.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    std::uint8_t xkbEvents = 0;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &xkbEvents, nullptr)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    auto reader = std::make_unique<X11KeyPressReader>(connection, xkbEvents, window, std::move(typed));
    if (!reader->start())
        return nullptr;
    return reader;
#else
    (void)window;
    (void)typed;
    return nullptr;
#endif
}

} // namespace gui::qt
