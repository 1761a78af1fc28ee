#pragma once

#include "gui/Platform.h"
#include "gui/backend/WindowPeer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gui {

// The title of every message box.
inline constexpr char kMessageBoxTitle[] = "Vormex";

// The platform as a backend sees it. A backend derives from this class, implements its three
// virtual functions and a WindowPeer, and feeds what the player does and the ticks that fall due
// in through the deliver functions. The game never sees this class (it holds a Platform), so no
// rule can deliver a tick or a key itself. README.md beside this file is the backend writer's page.
class Backend : public Platform {
public:
    ~Backend() override;

    // Called by the backend's peers, for the player's input and the ticks that fall due. Each runs
    // the game's handler inside dispatch(), and is dropped unless the window is loaded, no message
    // box is open and the run has not ended.
    // A character the toolkit says was typed (Unicode, as every toolkit gives it): a key press of
    // the game if it is in Latin-1 and not NUL (so Shift, Caps Lock and the keyboard layout
    // count); anything else is dropped. The one way in for keys. Returns false once the window no
    // longer takes keys, so that the rest of a typed text goes nowhere.
    bool deliverTyped(Window& window, char32_t character);
    void deliverTick(Window& window, Tick& tick);
    void deliverClick(Window& window, CommandButton& button);
    void deliverOptionClick(Window& window, OptionButton& option);
    // The close box: unloads the window, like any other unload.
    void deliverCloseBox(Window& window);

    // Runs one handler of the game. Windows unloaded meanwhile are destroyed once the outermost
    // dispatch returns; when none is left, the run ends. The deliver functions go through it; tests
    // and tools use it to run a procedure as a handler would.
    void dispatch(const std::function<void()>& handler);

    // The peer that createPeer() made for the window; null before the window is loaded and after
    // it has gone.
    static WindowPeer* peer(const Window& window);

    Window& load(std::unique_ptr<Window> window) final;
    void messageBox(const std::string& text) final;
    bool messageBoxOpen() const final { return messageBoxDepth_ > 0; }
    void endProgram() final;
    bool hasEnded() const final { return ended_; }
    RandomSource& random() final { return random_; }
    std::vector<Window*> openWindows() const final;
    using Platform::load;

    // "window" or "window.element" for every property written after its window was unloaded, in
    // order: the game must leave a closed window alone, so each one is a fault that tests look for.
    const std::vector<std::string>& writesAfterUnload() const { return writtenAfterUnload_; }

protected:
    // `random` is the run's one generator: seeded from the clock on screen, by the test headless.
    explicit Backend(RandomSource random);

    // Called by Platform::load, before the load handler runs: the native window and its ticks,
    // for the window's style (see WindowPeer). The window's elements all exist already.
    virtual std::unique_ptr<WindowPeer> createPeer(Window& window) = 0;
    // Called by Platform::messageBox, inside a handler, once every open window's peer has been
    // told messageBoxOpens(): shows the text in a modal box titled kMessageBoxTitle with one OK
    // button and returns once the player has closed it. Nothing may reach a window meanwhile (the
    // deliver functions drop it anyway).
    virtual void runMessageBox(const std::string& text) = 0;
    // Called once the run is over (the last window unloaded, or endProgram()): leave the event
    // loop. Called once per run.
    virtual void quit() = 0;

    // Called by a backend's destructor, while its peers can still be destroyed.
    void destroyWindows();

private:
    void windowUnloaded() final;
    void writtenAfterUnload(const std::string& what) final { writtenAfterUnload_.push_back(what); }
    void collect();
    // Tells every window's peer what the handlers have changed in it so far.
    void flushChanges();

    RandomSource random_;
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<std::string> writtenAfterUnload_;
    int messageBoxDepth_ = 0;
    bool ended_ = false;
    bool anyLoaded_ = false;
    // A window was unloaded, or the run ended, since the last collect(): every handler's dispatch
    // collects, and most have nothing to collect.
    bool collectDue_ = false;
};

} // namespace gui
