#pragma once

#include "gui/backend/Backend.h"

#include <memory>

struct tagMSG;

namespace gui::win32 {

class DialogFonts;
class PictureCache;
class TopLevelPeer;

// The platform on the Win32 API: the game window is one window that paints its elements itself
// with GDI, the small windows are made of the system's own BUTTON and STATIC controls, message
// boxes are MessageBoxW. Ticks are timers re-armed for each due time, key presses the characters
// typed (WM_CHAR).
class Win32Platform : public Backend {
public:
    Win32Platform();
    ~Win32Platform() override;

    // Called by main: runs the message loop until the last window has closed or the program was
    // ended; returns the exit code, 0.
    int run();
    // Called by tests: handles the messages already waiting, as run() does, and returns without
    // waiting for more; false once the run's end has come through (WM_QUIT, taken off the queue).
    bool handleWaitingMessages();

    // Milliseconds of a steady clock, for the ticks.
    double nowMs() const;
    PictureCache& pictures();
    DialogFonts& fonts();

    // Called by a window with changes to pass on to the window system (a new rectangle, areas to
    // repaint): its flush() runs once the message that the handler ran for has been dispatched (or,
    // through paintPending(), before a message box opens). One flush for all the writes of a
    // handler, and no message posted for it.
    void changed(TopLevelPeer& peer);
    void forget(TopLevelPeer& peer);

    // The native top-level window of a loaded window (an HWND), for tests and benchmarks; null if none.
    static void* nativeWindow(const Window& window);

protected:
    std::unique_ptr<WindowPeer> createPeer(Window& window) override;
    void runMessageBox(const std::string& text) override;
    void quit() override;

private:
    void handle(tagMSG& message);
    void flushChanges();

    struct System;
    std::unique_ptr<System> system_;
};

} // namespace gui::win32
