#pragma once

#include "gui/RandomSource.h"
#include "gui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {

// The windowing toolkit as the game sees it: loading windows, message boxes, ending the run, the
// random source. One platform serves one run of the program. Every platform is a Backend (see
// Backend.h), which alone feeds the player's input and the ticks in; the game holds only this face.
class Platform {
public:
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform() = default;

    // Called by the window flow: creates the native window, runs the load handler, then starts
    // the window's ticks. Returns the window, now owned by the platform.
    virtual Window& load(std::unique_ptr<Window> window) = 0;
    template <typename W, typename... Args>
    W& load(Args&&... args)
    {
        return static_cast<W&>(load(std::make_unique<W>(*this, std::forward<Args>(args)...)));
    }

    // Called by handlers: a modal box with the text, one OK button and the title "Vormex"; returns
    // when the player has closed it. While it is open no event reaches any window.
    virtual void messageBox(const std::string& text) = 0;
    virtual bool messageBoxOpen() const = 0;

    // Called by the "Quitter" buttons: every window closes, no unload handler runs, the program ends.
    virtual void endProgram() = 0;
    virtual bool hasEnded() const = 0;

    virtual RandomSource& random() = 0;

    // The windows loaded and not yet unloaded, oldest first.
    virtual std::vector<Window*> openWindows() const = 0;
    Window* findOpenWindow(const std::string& name) const;

private:
    friend class Backend;
    friend class Window;
    Platform() = default;

    // Called by Window::unload, once the window is closed.
    virtual void windowUnloaded() = 0;
    // Called by a window whose property, or an element's, is written after the window was unloaded.
    virtual void writtenAfterUnload(const std::string& what) = 0;

    // Handlers running now, nested ones included (see Backend::dispatch). While one runs, the
    // windows collect what their elements' writes change and tell their peers once it returns.
    int dispatchDepth_ = 0;
};

} // namespace gui
