#pragma once

class QWindow;

namespace gui::qt {

// The game reads only the characters typed: on X11 the window stops asking the X server for key
// releases, so that each key wakes the program once instead of twice.
void ignoreKeyReleases(QWindow& window);

} // namespace gui::qt
