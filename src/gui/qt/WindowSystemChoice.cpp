/*
 * Settles, from three environment variables, which platform plugin Qt is asked for, by writing
 * QT_QPA_PLATFORM, and once Qt runs reports on standard error if it ended up on Wayland.
 */
#include "gui/qt/WindowSystemChoice.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace gui::qt::WindowSystemChoice {

std::string platformFor(const char* playerChoice, const char* display, const char* waylandDisplay)
{
    // A variable set to the empty string counts as unset: an empty DISPLAY beside a
    // WAYLAND_DISPLAY of wayland-0 gives "wayland".
    const auto named = [](const char* value) { return value && *value; };
    if (named(playerChoice))
        return {};
    if (named(display))
        return "xcb;wayland";
    if (named(waylandDisplay))
        return "wayland";
    return {};
}

void preferX11WhereAvailable()
{
    const std::string platform = platformFor(
        std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (!platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
}

void warnIfWindowsCannotBePlaced()
{
    // Matched by prefix, since Qt has Wayland plugins with longer names, such as wayland-egl.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fputs("vormex-invaders: on Wayland the game cannot place its windows, they stand where the desktop "
               "puts them; with XWayland (an X display in DISPLAY) and QT_QPA_PLATFORM unset, the game "
               "runs on X11 and places them.\n",
        stderr);
}

} // namespace gui::qt::WindowSystemChoice
