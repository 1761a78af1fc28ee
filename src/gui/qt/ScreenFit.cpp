/*
 * Decides whether the game's windows can be shown, and words the one-line message if not; an empty
 * string means no problem throughout. The scale setting is judged twice: as bare environment text
 * before QApplication exists, then through the scale that the screen really reports. problemWith()
 * gathers the facts from Qt, and problem() judges them from its arguments alone.
 */
#include "gui/qt/ScreenFit.h"

#include "gui/Window.h"
#include "gui/qt/Pixels.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace gui::qt::ScreenFit {

namespace {
    // A setting is quoted as typed, not as the number read from it; null means that the screen's
    // own factor is named.
    std::string scaleName(double scale, const char* setting)
    {
        std::ostringstream name;
        if (setting)
            name << "QT_SCALE_FACTOR=" << setting;
        else
            name << "the screen's scale factor " << scale;
        return name.str();
    }

    std::string instead(const char* setting) { return setting ? ", or unset QT_SCALE_FACTOR" : ""; }

    // Written so that nan is refused too.
    std::string scaleProblem(double scale, const char* setting)
    {
        if (std::isfinite(scale) && scale >= kSmallestScale)
            return {};
        std::ostringstream line;
        line << "vormex-invaders: " << scaleName(scale, setting) << " is not a scale the game can be drawn at: it takes "
             << kSmallestScale << " or more (1 is the game's own size, 2 twice as large)" << instead(setting) << ".\n";
        return line.str();
    }

    const char* scaleSetting()
    {
        const char* setting = std::getenv("QT_SCALE_FACTOR");
        // A variable that is set but empty counts as unset, so the messages don't advise unsetting
        // it.
        return setting && *setting ? setting : nullptr;
    }
} // namespace

std::string problem(const Screen& screen, const std::vector<WindowNeed>& windows, const char* scaleSetting)
{
    // The stream is made only for a problem found: on a good screen, every start, none of the C++
    // library's locale machinery is touched.
    if (screen.bitsPerPixel < kFewestBitsPerPixel) {
        std::ostringstream line;
        line << "vormex-invaders: the screen has " << screen.bitsPerPixel << " bits per pixel, and Qt draws windows on "
             << kFewestBitsPerPixel << " or more: start the display at a depth of 16 or 24 bits.\n";
        return line.str();
    }
    // The scale is judged before the sizes, so the divisions and advice below work with a finite
    // scale.
    if (std::string refused = scaleProblem(screen.scale, scaleSetting); !refused.empty())
        return refused;
    for (const WindowNeed& window : windows) {
        // Only sizes are compared, not positions, and an exact fit passes. The first window too
        // large ends the search.
        if (window.outer.width() <= screen.room.width() && window.outer.height() <= screen.room.height())
            continue;
        // The largest scale at which this window would fit, to the hundredth below.
        const double fits = std::min(double(screen.room.width()) / window.outer.width(),
            double(screen.room.height()) / window.outer.height());
        // At scale 2 with room for 800 x 500, a 640 x 600 window gives fits = 0.833 and 1.66.
        // Rounding up to 1.67 would leave a height of only 598.
        const double largest = std::floor(screen.scale * fits * 100) / 100;
        std::ostringstream line;
        line << "vormex-invaders: at " << scaleName(screen.scale, scaleSetting) << " the screen has room for "
             << screen.room.width() << " x " << screen.room.height() << " of the game's pixels, and its window \"" << window.caption
             << "\" needs " << window.outer.width() << " x " << window.outer.height() << ": ";
        if (largest >= kSmallestScale)
            line << "give a scale factor of at most " << largest;
        else if (screen.scale > 1)
            line << "give a much smaller scale factor";
        else
            line << "this screen is too small for the game";
        line << instead(scaleSetting) << ".\n";
        return line.str();
    }
    return {};
}

std::string settingProblem(const char* scaleSetting)
{
    if (!scaleSetting)
        return {};
    bool read = false;
    const double scale = QByteArray(scaleSetting).toDouble(&read);
    // Text that isn't a number passes here; the scale Qt ends up with is still checked by
    // problem().
    return read ? scaleProblem(scale, scaleSetting) : std::string();
}

void refuseUnusableScaleSetting()
{
    const std::string refused = settingProblem(scaleSetting());
    if (refused.empty())
        return;
    std::fputs(refused.c_str(), stderr);
    // Doesn't return when the setting is refused: the process ends with status 1.
    std::exit(1);
}

std::string problemWith(const std::vector<Window*>& windows)
{
    const QScreen* fallback = QGuiApplication::primaryScreen();
    if (!fallback)
        return {};
    const char* setting = scaleSetting();
    std::string found;
    for (Window* window : windows) {
        const QRect outer = qt::pixelRect({ window->Left, window->Top, window->Width, window->Height });
        // A window lying across two screens is judged by the one under its centre, and one centred
        // off every screen by the primary.
        const QScreen* screen = QGuiApplication::screenAt(outer.center());
        if (!screen)
            screen = fallback;
        const Screen facts { screen->devicePixelRatio(), screen->depth(), screen->availableGeometry().size() };
        // Each window goes in alone, because its screen may differ from the others' in scale,
        // depth and room.
        found = problem(facts, { { window->Caption.get(), outer.size() } }, setting);
        if (!found.empty())
            break;
    }
    return found;
}

} // namespace gui::qt::ScreenFit
