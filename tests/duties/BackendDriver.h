#pragma once

#include "gui/backend/Backend.h"
#include "gui/Element.h"
#include "gui/Window.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace duties {

// The client area of a window as the player sees it: #RRGGBB per logical pixel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A rectangle on the screen, in logical pixels.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// "(x, y) w x h" in failure messages rather than bytes.
inline std::ostream& operator<<(std::ostream& out, const ScreenRect& r)
{
    return out << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
}

// A message box as the player met it.
struct BoxSeen {
    std::string title;
    std::string text;
    // Its one button is OK.
    bool onlyOk = false;
    // How many lines its text takes on screen.
    int textLines = 0;
};

// The keys that move around a dialog and press its buttons.
enum class Key { Tab, BackTab, Up, Down, Space };

// Faults a backend is known to have: the duty still runs there, its failures are reported as a skip
// with the reason, and a pass fails the test, so that the mark goes with the fault.
enum class Fault {
    FocusStartsAtTheFirstControl,
    ArrowsSelectAnOption,
    FocusBackAfterABox,
    TabStaysInADialog,
    TabKeepsTheGameKeys,
};

// A backend as a player and a test drive it. Each backend's driver makes its platform and acts through
// the toolkit's own input (a click on the native control, the characters typed into the window), so
// that a duty proves the backend's part, not only the shared code's.
class BackendDriver {
public:
    BackendDriver() = default;
    BackendDriver(const BackendDriver&) = delete;
    BackendDriver& operator=(const BackendDriver&) = delete;
    virtual ~BackendDriver() = default;

    virtual gui::Backend& platform() = 0;
    // A platform made afresh in place of the last one (a run that has ended loads no window).
    virtual void restart() = 0;
    // False for a backend without a screen (headless): no pixels, no keyboard focus, no box on
    // screen; the duties of those are skipped there, saying so.
    virtual bool hasScreen() const { return true; }
    // Why the backend fails that duty today; null when it does not.
    virtual const char* knownFault(Fault) const { return nullptr; }

    // The player: a mouse click on the control that shows a command or option button.
    virtual void click(const gui::Control& control) = 0;
    // Characters typed (Latin-1) at the keyboard while the window is the active one: they go to
    // whatever in it has the keyboard focus.
    virtual void type(gui::Window& window, std::string_view text) = 0;
    virtual void press(gui::Window& window, Key key) = 0;
    // The window's close box, as the window manager presses it.
    virtual void closeBox(gui::Window& window) = 0;

    // Runs `action` from the event loop once what runs now has returned to it.
    virtual void later(std::function<void()> action) = 0;
    // Lets the backend run for `ms` milliseconds (of its clock: real, or virtual headless).
    virtual void pump(double ms) = 0;
    // Lets it run until `done` holds; false if `ms` went by first.
    bool pumpUntil(const std::function<bool()>& done, double ms = 5000)
    {
        for (double waited = 0; !done(); waited += 5) {
            if (waited >= ms)
                return false;
            pump(5);
        }
        return true;
    }
    // The event loop as the program runs it; true once the run has ended by itself, false if it
    // still went on after `ms`.
    bool runToEnd(double ms = 5000) { return runEventLoop(ms); }
    virtual bool runEventLoop(double ms) = 0;

    // What the player sees: the control of the window that has the keyboard focus (null when it is
    // none of them), whether the window itself has it (the game window), an option button's dot.
    virtual const gui::Element* focusedControl(const gui::Window& window) = 0;
    virtual bool windowHasFocus(const gui::Window& window) = 0;
    virtual bool shownSelected(const gui::OptionButton& option) = 0;
    virtual Image grab(const gui::Window& window) = 0;
    // The native window: its caption, where its client area and its outer frame are on the screen,
    // and the captions of the program's windows on screen now (message boxes left out).
    virtual std::string caption(const gui::Window& window) = 0;
    virtual ScreenRect client(const gui::Window& window) = 0;
    virtual ScreenRect outer(const gui::Window& window) = 0;
    virtual std::vector<std::string> captionsOnScreen() = 0;
    // The sizes (square, in pixels) of the images of the icon in the window's caption bar.
    virtual std::vector<int> iconSizes(const gui::Window& window) = 0;

    // Every message box is answered with OK; `duringBox` runs first, while it is open, from inside
    // its event loop.
    std::vector<BoxSeen> boxes;
    std::function<void(const std::string& text)> duringBox;
};

} // namespace duties
