#pragma once

#include "gui/RandomSource.h"
#include "gui/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gui {

// The windowing toolkit as the game sees it. One platform serves one run of the program; the
// backends (Qt, headless) derive from it and feed the player's input in through dispatch().
class Platform {
public:
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform();

    // Called by the window flow: creates the native window, runs the load handler, then starts
    // the window's ticks. Returns the window, now owned by the platform.
    Window& load(std::unique_ptr<Window> window);
    template <typename W, typename... Args>
    W& load(Args&&... args)
    {
        return static_cast<W&>(load(std::make_unique<W>(*this, std::forward<Args>(args)...)));
    }

    // Called by handlers: a modal box with the text, one OK button and the title "Vormex"; returns
    // when the player has closed it. While it is open no event reaches any window.
    void messageBox(const std::string& text);
    bool messageBoxOpen() const { return messageBoxDepth_ > 0; }

    // Called by the "Quitter" buttons: every window closes, no unload handler runs, the program ends.
    void endProgram();
    bool hasEnded() const { return ended_; }

    RandomSource& random() { return random_; }

    // The windows loaded and not yet unloaded, oldest first.
    std::vector<Window*> openWindows() const;
    Window* findOpenWindow(const std::string& name) const;

    // Called by the backends around every handler they run. Windows unloaded meanwhile are
    // destroyed once the outermost dispatch returns; when none is left, the program ends.
    void dispatch(const std::function<void()>& handler);

    // Called by Window::unload.
    void windowUnloaded(Window& window);

    // Called by a window whose property, or an element's, is written after the window was
    // unloaded: the game must leave a closed window alone, so this is always a fault.
    void writtenAfterUnload(const std::string& what) { writtenAfterUnload_.push_back(what); }
    // "window" or "window.element" for every such write, in order.
    const std::vector<std::string>& writesAfterUnload() const { return writtenAfterUnload_; }

protected:
    explicit Platform(RandomSource random);

    virtual std::unique_ptr<WindowPeer> createPeer(Window& window) = 0;
    virtual void runMessageBox(const std::string& text) = 0;
    // The run is over: leave the event loop.
    virtual void quit() = 0;
    // Called by a backend's destructor, while its peers can still be destroyed.
    void destroyWindows();

private:
    void collect();

    RandomSource random_;
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<std::string> writtenAfterUnload_;
    int dispatchDepth_ = 0;
    int messageBoxDepth_ = 0;
    bool ended_ = false;
    bool anyLoaded_ = false;
};

} // namespace gui
