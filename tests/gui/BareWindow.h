#pragma once

#include "gui/Window.h"
#include "gui/headless/HeadlessPlatform.h"

#include <utility>

// A window that is never loaded, to hold elements for the shared drawing and bookkeeping: its
// writes reach no backend.
class BareWindow : public gui::Window {
public:
    explicit BareWindow(gui::Colour background = gui::Colour::fromRgb(0x000000))
        : gui::Window(platform(), "bare", gui::WindowStyle::Playfield)
    {
        BackColor = background;
    }

    template <typename E, typename... Args>
    E& addElement(Args&&... args)
    {
        return add<E>(std::forward<Args>(args)...);
    }

private:
    // One platform for every bare window; none is ever loaded into it.
    static gui::Platform& platform()
    {
        static gui::headless::HeadlessPlatform shared;
        return shared;
    }
};
