#pragma once

#include "gui/backend/TopLevelPeerBase.h"
#include "gui/Window.h"

#include <windows.h>

#include <memory>

namespace gui::win32 {

class Win32TickTimers;
class Win32Platform;

// What every Win32 window does alike: caption, background colour, the program icon, the outer
// rectangle in screen twips at the window's DPI, the close box and the ticks. The game window and
// the dialogs add their contents and their own messages.
class TopLevelPeer : public TopLevelPeerBase {
public:
    ~TopLevelPeer() override;

    HWND hwnd() const { return hwnd_; }
    UINT dpi() const { return dpi_; }

    void show() override;
    void windowChanged() override;
    void close() override;
    FrameMargins frame() const override;

    // Called by the platform once the handler that made changes has returned: passes them on to
    // the window system.
    void flush();
    // The same at once, before a message box opens.
    void paintPending() override;

    // The window class's procedure: hands each message to the peer of the window.
    static LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Registers the window class once per run.
    static void registerClass(HINSTANCE instance, HICON icon, HICON smallIcon);
    // Called once the run's windows are gone, before its icons are destroyed: a class left behind
    // would keep them, and the next platform of the process (the tests make many) could register
    // none with its own.
    static void unregisterClass(HINSTANCE instance);

protected:
    // Makes the native window, hidden; its messages go to DefWindowProc until adopt().
    TopLevelPeer(Win32Platform& platform, Window& window, DWORD extendedStyle);
    // Called by the derived constructor once it is whole: the messages come to it from here on,
    // and the window takes the game window's properties.
    void adopt();

    // A message of the window; what the derived peer leaves goes to handleCommon().
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT handleCommon(UINT message, WPARAM wParam, LPARAM lParam);

    virtual void backgroundChanged() = 0;
    // The window has just been shown: give the keyboard focus to whoever should have it.
    virtual void takeFocus() = 0;
    // The window moved to a screen of another resolution: sizes in pixels change.
    virtual void dpiChanged() = 0;
    // What the derived peer has kept for the flush.
    virtual void flushContent() { }
    // Asks the platform for a flush, once until it has run.
    void flushLater();

    // Client twips to the window's pixels.
    int pixels(double twips) const;
    RECT pixelRect(const TwipRect& twips) const;

    Win32Platform& platform_;

private:
    RECT outerRect(UINT dpi) const;
    void applyGeometry();
    // Moved by the player or the window manager: a read gives where the window is now.
    void takeOverPosition();

    HWND hwnd_ = nullptr;
    UINT dpi_ = 96;
    DWORD style_;
    DWORD extendedStyle_;
    std::unique_ptr<Win32TickTimers> ticks_;
    bool adopted_ = false;
    bool flushQueued_ = false;
    bool geometryPending_ = false;
    bool applying_ = false;
    bool writingBack_ = false;
};

} // namespace gui::win32
