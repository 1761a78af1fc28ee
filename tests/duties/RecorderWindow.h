#pragma once

#include "gui/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A window of the test's own, to see what the backend delivers: its typed characters, its ticks,
// its unload. Elements are added by the test before the window is loaded.
class RecorderWindow : public gui::Window {
public:
    RecorderWindow(gui::Platform& platform, gui::WindowStyle style, std::string name = "Recorder",
        std::string caption = "Recorder")
        : gui::Window(platform, std::move(name), style)
    {
        Caption = std::move(caption);
        setClientArea(1500, 1500, 6000, 4500);
        onKeyPress = [this](std::int16_t code) { keys.push_back(code); };
    }

    template <typename E, typename... Args>
    E& addElement(Args&&... args)
    {
        return add<E>(std::forward<Args>(args)...);
    }

    std::vector<std::int16_t> keys;
    int unloads = 0;
    // Runs inside the unload handler; the window may be gone when the test looks again.
    std::function<void()> whenUnloaded;
    bool showOnLoad = true;

protected:
    void onLoad() override
    {
        if (showOnLoad)
            show();
    }
    void onUnload() override
    {
        ++unloads;
        if (whenUnloaded)
            whenUnloaded();
    }
};
