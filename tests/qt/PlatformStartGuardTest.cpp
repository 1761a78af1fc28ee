/*
 * Checks the one line of advice that PlatformStartGuard::advice builds from the platforms asked
 * for, the X display, the Wayland display and whether the Wayland plugin is installed. One table
 * drives one test, and each row is judged by how the line begins, where it ends and whether it
 * names the missing package.
 */
#include "gui/qt/PlatformStartGuard.h"

#include <gtest/gtest.h>

namespace {

// What the program says after Qt's own message, when no window system starts.
TEST(PlatformStartGuard, SaysWhatToInstallOrSet)
{
    struct Row {
        const char* what;
        // Null here or in the two displays stands for a setting that is absent; several platforms
        // are separated by semicolons.
        const char* platforms;
        const char* display;
        const char* waylandDisplay;
        bool waylandInstalled;
        const char* said;
    };
    const Row rows[] = {
        { "Wayland without XWayland, no Wayland plugin", "wayland", nullptr, "wayland-0", false,
            "Qt's Wayland platform plugin is not installed, and this Wayland session has no X display (XWayland) "
            "either: install the package qt6-wayland" },
        { "XWayland that failed too, no Wayland plugin", "xcb;wayland", ":0", "wayland-0", false,
            "Qt's Wayland platform plugin is not installed: install the package qt6-wayland" },
        { "an X display that is gone, no Wayland session", "xcb;wayland", ":9", nullptr, false,
            "Qt could not open the X display \":9\" (DISPLAY)" },
        { "an X display that is gone, Wayland installed", "xcb;wayland", ":9", nullptr, true,
            "Qt could not open the X display \":9\"" },
        { "no display at all, Qt's own choice", nullptr, nullptr, nullptr, true,
            "there is no display to open the windows on (DISPLAY is not set)" },
        { "a platform Qt does not have", "nonsense", ":0", nullptr, true,
            "Qt could not start the platform \"nonsense\" (QT_QPA_PLATFORM)" },
        { "Wayland asked for outside a Wayland session", "wayland", ":0", nullptr, true,
            "Qt could not start the platform \"wayland\" (QT_QPA_PLATFORM)" },
        { "Wayland asked for, installed, but its compositor is gone", "wayland", nullptr, "wayland-9", true,
            "Qt could not start the platform \"wayland\"" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string line
            = gui::qt::PlatformStartGuard::advice(row.platforms, row.display, row.waylandDisplay, row.waylandInstalled);
        // Only the beginning is compared, so a row may stop early: the ":9" row with the plugin
        // installed leaves out the closing "(DISPLAY)".
        EXPECT_EQ(line.rfind(std::string("vormex-invaders: ") + row.said, 0), 0u) << line;
        // The first line break must be the last character. For an empty string both sides would be
        // npos and agree, so the check above has to catch that case.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        // Only where the plugin is really missing in a Wayland session is it named.
        EXPECT_EQ(line.find("qt6-wayland") != std::string::npos, !row.waylandInstalled && row.waylandDisplay) << line;
    }
}

} // namespace
