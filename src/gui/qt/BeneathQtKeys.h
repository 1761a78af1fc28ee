#pragma once

#include <functional>
#include <memory>

class QWindow;

// Where the Qt backend reads the keyboard beneath Qt for speed, paid for by the figure in
// BeneathQtKeys.cpp; nothing else of the backend does it.
namespace gui::qt {

// A window's key presses read from the X server on the program's main thread, past Qt.
class KeyPressReader {
public:
    virtual ~KeyPressReader() = default;
    // The native window whose keys it reads.
    virtual unsigned long long window() const = 0;
};

// Takes the key presses of `window` from Qt: each character typed into it goes to `typed` (false:
// the rest of that key's text goes nowhere), translated as Qt translates it (Shift, Caps Lock, the
// layout and its changes), and Qt no longer receives them. Null where this cannot be done (not on
// X11, a connection or the XKB extension refused): Qt's own key events go on then.
std::unique_ptr<KeyPressReader> readKeyPresses(QWindow& window, std::function<bool(char32_t)> typed);

} // namespace gui::qt
