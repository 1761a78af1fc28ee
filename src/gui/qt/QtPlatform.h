#pragma once

#include "gui/backend/Backend.h"

#include <functional>
#include <memory>

class QRegion;
class QWidget;

namespace gui::qt {

class PictureCache;

// The platform on Qt 6 Widgets: the game window is one widget that paints its elements itself, the
// small windows are made of Qt's own buttons, option buttons and labels. Ticks are precise timers,
// key presses the characters typed.
class QtPlatform : public Backend {
public:
    // Makes the QApplication, unless the process has one already (the widget tests do).
    QtPlatform(int& argc, char** argv);
    ~QtPlatform() override;

    // Called by main: runs the event loop until the last window has closed or the program was
    // ended; returns the exit code, 0. Shows nothing and returns 1, having said why on standard
    // error, when the screen cannot show the windows open (see ScreenFit).
    int run();

    // Milliseconds of a steady clock, for the ticks.
    double nowMs() const;
    PictureCache& pictures();

    // The native top-level widget of a loaded window, for tests and benchmarks; null if none.
    static QWidget* nativeWindow(const Window& window);

    // Told of every area that a game window paints, whether Qt asked for it (the window shown or
    // uncovered) or the game did (its changes, painted at once, without a paint event); for tests
    // and benchmarks. An empty watcher watches nothing.
    using FrameWatcher = std::function<void(QWidget& window, const QRegion& painted)>;
    void watchFrames(FrameWatcher watcher);
    // Called by the game window's peer once it has painted an area.
    void framePainted(QWidget& window, const QRegion& painted) const;

protected:
    std::unique_ptr<WindowPeer> createPeer(Window& window) override;
    void runMessageBox(const std::string& text) override;
    void quit() override;

private:
    struct Toolkit;
    std::unique_ptr<Toolkit> toolkit_;
};

} // namespace gui::qt
