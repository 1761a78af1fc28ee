#pragma once

#include <string>

// Qt ends a program whose window system cannot start (no DISPLAY, an X display that is not
// there, a QT_QPA_PLATFORM that names no plugin, the Wayland plugin not installed) with a fatal
// message: abort, status 134 and a core dump, as if the game had crashed. The guard turns that
// into Qt's own message, one line saying what to do, and exit status 1.
namespace gui::qt {

class PlatformStartGuard {
public:
    // Made by QtPlatform just before the QApplication, and gone once it is made: only the start of
    // the window system is guarded, every later fatal message of Qt stays what it is.
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

    // The line said after Qt's message, from the platforms asked for (QT_QPA_PLATFORM as Qt reads
    // it, empty for Qt's own choice), the session's DISPLAY and WAYLAND_DISPLAY (null when unset)
    // and whether a Wayland platform plugin is installed.
    static std::string advice(
        const char* platforms, const char* display, const char* waylandDisplay, bool waylandPluginInstalled);
};

} // namespace gui::qt
