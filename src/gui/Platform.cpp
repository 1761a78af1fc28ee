/*
 * Finds an open window by exact name, taking the first match in openWindows order, or null.
 */
#include "gui/Platform.h"

namespace gui {

Window* Platform::findOpenWindow(const std::string& name) const
{
    for (Window* window : openWindows()) {
        if (window->name() == name)
            return window;
    }
    return nullptr;
}

} // namespace gui
