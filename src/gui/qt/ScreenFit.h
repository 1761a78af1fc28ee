#pragma once

#include <QSize>

#include <string>
#include <vector>

class QScreen;

namespace gui {
class Window;
}

// Whether the game's windows can be drawn on the screen they are to stand on. Two settings leave a
// screen unusable, and Qt starts on it all the same: a scale factor (QT_SCALE_FACTOR) under which
// a pixel of the game covers no screen pixel (0, a negative factor, nan) or under which not even a
// window fits the screen (100: the start window alone takes 2 GB, the game window's first paint
// crashes); and a screen of fewer than 16 bits per pixel, on which Qt paints nothing at all.
namespace gui::qt::ScreenFit {

// Below this many screen pixels to the game's pixel, the game's one-pixel lines and marks round
// to nothing, and Qt's smallest widgets have no pixel to paint into.
inline constexpr double kSmallestScale = 0.5;
inline constexpr int kFewestBitsPerPixel = 16;

struct Screen {
    double scale = 1; // screen pixels to the game's (logical) pixel, every factor counted
    int bitsPerPixel = 24;
    QSize room; // what windows may take of it, in the game's pixels
};

struct WindowNeed {
    std::string caption;
    QSize outer; // the game's pixels, frame included
};

// What is wrong, as one line for standard error, or empty when every window can be drawn and
// fits; `scaleSetting` is QT_SCALE_FACTOR's value (null when unset), named in the line.
std::string problem(const Screen& screen, const std::vector<WindowNeed>& windows, const char* scaleSetting);

// What is wrong with QT_SCALE_FACTOR's value itself (null when unset), read as Qt reads it, or
// empty: a factor below kSmallestScale, or not a number. One that Qt cannot read, it ignores.
std::string settingProblem(const char* scaleSetting);

// Called by QtPlatform before it makes the QApplication: a QT_SCALE_FACTOR that settingProblem()
// refuses ends the program there, with that line and status 1, before the toolkit or a window
// works at a scale of 0 or nan.
void refuseUnusableScaleSetting();

// Called by QtPlatform::run before any window is shown: problem() for the windows open, each on
// the screen it is to stand on.
std::string problemWith(const std::vector<Window*>& windows);

} // namespace gui::qt::ScreenFit
