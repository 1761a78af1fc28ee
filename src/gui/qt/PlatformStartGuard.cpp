#include "gui/qt/PlatformStartGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace gui::qt {

namespace {
    QtMessageHandler previousHandler = nullptr;

    bool named(const char* value) { return value && *value; }

    // Whether the platform list (Qt's "xcb;wayland") holds a platform of that family.
    bool asks(const std::string& platforms, const std::string& family)
    {
        std::istringstream list(platforms);
        std::string platform;
        while (std::getline(list, platform, ';')) {
            if (platform.rfind(family, 0) == 0)
                return true;
        }
        return false;
    }

    // Looked up where Qt itself looked, its plugin folders, by the keys that the plugins declare
    // (those of Debian's qt6-wayland are "wayland", "wayland-egl" and so on), without loading any.
    bool waylandPluginInstalled()
    {
        for (const QString& folder : QCoreApplication::libraryPaths()) {
            const QDir platforms(folder + QStringLiteral("/platforms"));
            for (const QString& file : platforms.entryList(QDir::Files)) {
                const QJsonObject meta
                    = QPluginLoader(platforms.filePath(file)).metaData().value(QStringLiteral("MetaData")).toObject();
                for (const auto& key : meta.value(QStringLiteral("Keys")).toArray()) {
                    if (key.toString().startsWith(QStringLiteral("wayland"), Qt::CaseInsensitive))
                        return true;
                }
            }
        }
        return false;
    }

    void endInsteadOfAbort(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        previousHandler(type, context, message);
        if (type != QtFatalMsg)
            return;
        const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
        const std::string line = PlatformStartGuard::advice(
            platforms.constData(), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), waylandPluginInstalled());
        std::fputs(line.c_str(), stderr);
        std::fflush(stdout);
        std::fflush(stderr);
        // Nothing of the game has started yet, and Qt is halfway through its own start: leave at
        // once, as abort would, without running destructors over that half-made state.
        std::_Exit(1);
    }
} // namespace

PlatformStartGuard::PlatformStartGuard() { previousHandler = qInstallMessageHandler(endInsteadOfAbort); }

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

std::string PlatformStartGuard::advice(
    const char* platforms, const char* display, const char* waylandDisplay, bool waylandPluginInstalled)
{
    // Qt's own choice, when nothing is asked, is X11 (xcb) on Debian.
    const std::string asked = named(platforms) ? platforms : "xcb";
    std::string line = "vormex-invaders: ";
    if (named(waylandDisplay) && asks(asked, "wayland") && !waylandPluginInstalled) {
        line += "Qt's Wayland platform plugin is not installed";
        line += named(display) ? "" : ", and this Wayland session has no X display (XWayland) either";
        line += ": install the package qt6-wayland (apt install qt6-wayland)";
    } else if (asks(asked, "xcb") && !named(display) && !named(waylandDisplay)) {
        line += "there is no display to open the windows on (DISPLAY is not set): start the game "
                "from a desktop session";
    } else if (asks(asked, "xcb") && named(display)) {
        line += std::string("Qt could not open the X display \"") + display
            + "\" (DISPLAY): start the game from a desktop session, or set DISPLAY to a running X display";
    } else {
        line += "Qt could not start the platform \"" + asked
            + "\" (QT_QPA_PLATFORM): unset QT_QPA_PLATFORM, or set it to one of the platforms named above";
    }
    return line + ".\n";
}

} // namespace gui::qt
