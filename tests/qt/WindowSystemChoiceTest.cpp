/*
 * Checks, row by row in one table, which Qt platforms are asked for given the player's own choice
 * and the two display names, all passed in as arguments.
 */
#include "gui/qt/WindowSystemChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSystemChoice, TakesX11WhereThereIsADisplayThenWaylandUnlessThePlayerChose)
{
    struct Row {
        const char* what;
        // Null in these three stands for a variable that is not set, which the rows keep apart
        // from one set but empty.
        const char* playerChoice;
        const char* display;
        const char* waylandDisplay;
        // Qt tries a list's names from left to right, so with "xcb;wayland" Wayland is used only
        // if X11 fails to start.
        const char* asked;
    };
    const Row rows[] = {
        { "a Wayland session with XWayland", nullptr, ":0", "wayland-0", "xcb;wayland" },
        { "an X11 session", nullptr, ":1", nullptr, "xcb;wayland" },
        { "QT_QPA_PLATFORM set but empty", "", ":0", "wayland-0", "xcb;wayland" },
        { "the player asks for Wayland", "wayland", ":0", "wayland-0", "" },
        { "the player asks for X11", "xcb", ":0", "wayland-0", "" },
        { "offscreen, as the tests run", "offscreen", nullptr, nullptr, "" },
        { "Wayland without XWayland", nullptr, nullptr, "wayland-0", "wayland" },
        { "DISPLAY set but empty, on Wayland", nullptr, "", "wayland-0", "wayland" },
        { "no display at all", nullptr, nullptr, nullptr, "" },
        { "both set but empty", nullptr, "", "", "" },
    };
    for (const Row& row : rows) {
        // Names the row in a failure; EXPECT_EQ lets the rows after it still run.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(gui::qt::WindowSystemChoice::platformFor(row.playerChoice, row.display, row.waylandDisplay), row.asked);
    }
}

} // namespace
