#pragma once

#include "BackendDriver.h"

#include "gui/win32/Win32Platform.h"

#include <windows.h>

#include <deque>
#include <memory>

namespace duties {

// The Win32 backend inside the test program (under Wine on Linux): input posted to the native
// windows as the system posts the player's (the characters typed as WM_CHAR, keys as WM_KEYDOWN and
// WM_KEYUP through the backend's own message loop, clicks as BM_CLICK), ticks on real time, message
// boxes answered from a timer that their own modal loop runs.
class Win32Driver final : public BackendDriver {
public:
    Win32Driver();
    ~Win32Driver() override;

    gui::Backend& platform() override { return *platform_; }
    void restart() override;

    void click(const gui::Control& control) override;
    void type(gui::Window& window, std::string_view text) override;
    void press(gui::Window& window, Key key) override;
    void closeBox(gui::Window& window) override;

    void later(std::function<void()> action) override;
    void pump(double ms) override;
    bool runEventLoop(double ms) override;

    const gui::Element* focusedControl(const gui::Window& window) override;
    bool windowHasFocus(const gui::Window& window) override;
    bool shownSelected(const gui::OptionButton& option) override;
    Image grab(const gui::Window& window) override;
    std::string caption(const gui::Window& window) override;
    ScreenRect client(const gui::Window& window) override;
    ScreenRect outer(const gui::Window& window) override;
    std::vector<std::string> captionsOnScreen() override;
    std::vector<int> iconSizes(const gui::Window& window) override;

private:
    static LRESULT CALLBACK helperProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static HWND control(const gui::Element& element);
    static HWND nativeWindow(const gui::Window& window);
    // Where the keyboard's input for the window goes: the focus if it is in the window, else the
    // window itself.
    static HWND keyboardTarget(const gui::Window& window);
    void answerBox();
    void dropWaitingMessages();

    std::unique_ptr<gui::win32::Win32Platform> platform_;
    // A message-only window of the driver's own: the actions for later and the box watch's timer,
    // which every modal loop dispatches too.
    HWND helper_ = nullptr;
    std::deque<std::function<void()>> queued_;
    HWND answered_ = nullptr;
    bool watchdogFired_ = false;
};

} // namespace duties
