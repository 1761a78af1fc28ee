/*
 * Checks the two steps that turn down a scale factor or screen unfit for the game's windows.
 * settingProblem looks at the text of QT_SCALE_FACTOR alone, while problem also knows the screen's
 * scale, colour depth and room. Both return an empty string when there is nothing to refuse and
 * otherwise one line for the user.
 */
#include "gui/qt/ScreenFit.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using gui::qt::ScreenFit::problem;
using gui::qt::ScreenFit::Screen;
using gui::qt::ScreenFit::WindowNeed;

// The start window with its frame, 232 x 243 of the game's pixels.
const std::vector<WindowNeed> startWindow { { "Nombre de joueurs", QSize(232, 243) } };

// The screen's size is its room in the game's pixels, after scaling: 1280 x 1024 becomes 2560 x
// 2048 at 0.5 and 12 x 10 at 100. The highest scale offered follows from the tighter side: 231
// columns at scale 4 for a window of 232 allow 4 * 231 / 232, about 3.98, and 242 rows for 243
// come to the same.
TEST(ScreenFit, RefusesScalesAndScreensThatCannotShowTheWindows)
{
    struct Row {
        const char* what;
        Screen screen;
        // Null means that the scale came from the screen, and the line then must not blame the
        // variable or tell the user to unset it.
        const char* setting;
        const char* said; // a part of the line, or null when the screen will do
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Row rows[] = {
        { "a plain screen", { 1, 24, QSize(1280, 1024) }, nullptr, nullptr },
        { "16 bits per pixel", { 1, 16, QSize(1280, 1024) }, nullptr, nullptr },
        { "8 bits per pixel", { 1, 8, QSize(1280, 1024) }, nullptr, "the screen has 8 bits per pixel" },
        { "the smallest scale", { 0.5, 24, QSize(2560, 2048) }, "0.5", nullptr },
        { "just below it", { 0.49, 24, QSize(2612, 2089) }, "0.49", "QT_SCALE_FACTOR=0.49 is not a scale" },
        { "zero", { 0, 24, QSize(0, 0) }, "0", "QT_SCALE_FACTOR=0 is not a scale" },
        { "negative", { -1, 24, QSize(1280, 1024) }, "-1", "QT_SCALE_FACTOR=-1 is not a scale" },
        { "not a number", { nan, 24, QSize(0, 0) }, "nan", "QT_SCALE_FACTOR=nan is not a scale" },
        { "infinite", { inf, 24, QSize(0, 0) }, "inf", "QT_SCALE_FACTOR=inf is not a scale" },
        { "a scale from the screen, none set", { 0.25, 24, QSize(5120, 4096) }, nullptr,
            "the screen's scale factor 0.25 is not a scale" },
        { "the window just fits", { 4, 24, QSize(232, 243) }, "4", nullptr },
        { "a pixel too wide", { 4, 24, QSize(231, 243) }, "4",
            "room for 231 x 243 of the game's pixels, and its window \"Nombre de joueurs\" needs 232 x 243: "
            "give a scale factor of at most 3.98" },
        { "a pixel too high", { 4, 24, QSize(232, 242) }, "4", "give a scale factor of at most 3.98" },
        { "far too large", { 100, 24, QSize(12, 10) }, "100",
            "at QT_SCALE_FACTOR=100 the screen has room for 12 x 10" },
        { "so large that nothing is left", { 1e308, 24, QSize(0, 0) }, "1e308", "give a much smaller scale factor" },
        { "a screen too small at any scale", { 1, 24, QSize(100, 100) }, nullptr,
            "this screen is too small for the game" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string line = problem(row.screen, startWindow, row.setting);
        // An accepted screen must give an empty line, so the checks on wording below do not apply
        // to it.
        if (!row.said) {
            EXPECT_EQ(line, "");
            continue;
        }
        EXPECT_NE(line.find(row.said), std::string::npos) << line;
        // One line, the program's own.
        EXPECT_EQ(line.rfind("vormex-invaders: ", 0), 0u) << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        // The way out is offered exactly when the variable was set; with no setting there is
        // nothing to unset.
        EXPECT_EQ(line.find("unset QT_SCALE_FACTOR") != std::string::npos, row.setting != nullptr) << line;
    }
}

} // namespace

namespace {

// QT_SCALE_FACTOR as Qt reads it: what it cannot read it ignores, and so does the program.
TEST(ScreenFit, RefusesAScaleSettingBelowHalfOrNotANumberBeforeQtStarts)
{
    // Only the text is known at this step, so 100 passes here although the table above refuses it
    // for lack of room. The limit itself is allowed: 0.5 passes and 0.49 does not.
    struct Row {
        const char* setting;
        bool refused;
    };
    const Row rows[] = {
        { nullptr, false },
        { "1", false },
        { "0.5", false },
        { "100", false }, // refused later, once the screen's room is known
        { "0.49", true },
        { "0", true },
        { "-1", true },
        { "0.001", true },
        { "nan", true },
        { "inf", true },
        { "two", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting ? row.setting : "unset");
        const std::string line = gui::qt::ScreenFit::settingProblem(row.setting);
        // Compares in both directions: a refused setting must give a line, and an accepted one
        // must give none.
        EXPECT_EQ(!line.empty(), row.refused) << line;
        // Besides skipping empty lines, this keeps the null setting away from the string
        // concatenation, which needs a real string.
        if (row.refused) {
            EXPECT_EQ(line.rfind(std::string("vormex-invaders: QT_SCALE_FACTOR=") + row.setting + " is not a scale", 0), 0u)
                << line;
        }
    }
}

} // namespace
