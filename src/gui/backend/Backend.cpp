/*
 * Holds the loaded windows and brackets the game's handlers: load() and the deliver functions go
 * through dispatch(), which counts nesting in dispatchDepth_. The outermost dispatch starts the
 * noting of changes, and on its way out flushes them to the peers and then collects the unloaded
 * windows. Destruction waits for that moment, so a handler can unload the window it runs in. Once
 * ended_ is set, dispatch() runs nothing more.
 */
#include "gui/backend/Backend.h"

#include <algorithm>
#include <utility>

namespace gui {

Backend::Backend(RandomSource random)
    : random_(std::move(random))
{
}

Backend::~Backend() { destroyWindows(); }

void Backend::destroyWindows()
{
    for (auto& window : windows_)
        window->detach();
    windows_.clear();
}

WindowPeer* Backend::peer(const Window& window) { return window.peer_.get(); }

Window& Backend::load(std::unique_ptr<Window> owned)
{
    Window& window = *owned;
    windows_.push_back(std::move(owned));
    anyLoaded_ = true;
    // A window loaded inside a handler missed the handlersStart() of the outermost dispatch, so
    // attach() starts its noting itself.
    window.attach(createPeer(window));
    dispatch([&window] { window.runLoad(); });
    return window;
}

void Backend::messageBox(const std::string& text)
{
    if (ended_)
        return;
    // What the handler changed before the box is on screen behind it, and no window's tick wakes
    // the program while the box is open only to be dropped.
    flushChanges();
    const bool outermost = messageBoxDepth_ == 0;
    if (outermost) {
        for (Window* window : openWindows()) {
            if (window->peer_)
                window->peer_->messageBoxOpens();
        }
    }
    ++messageBoxDepth_;
    runMessageBox(text);
    --messageBoxDepth_;
    if (outermost) {
        // Asked afresh, because windows may have changed meanwhile; if the run ended while the box
        // was open, the list is empty.
        for (Window* window : openWindows()) {
            if (window->peer_)
                window->peer_->messageBoxClosed();
        }
    }
}

void Backend::endProgram()
{
    if (ended_)
        return;
    ended_ = true;
    collectDue_ = true;
    for (auto& window : windows_) {
        if (window->peer_)
            window->peer_->stopTicks();
    }
    quit();
    // Inside a handler the windows must outlive it, so the outermost dispatch collects them
    // instead.
    if (dispatchDepth_ == 0)
        collect();
}

std::vector<Window*> Backend::openWindows() const
{
    std::vector<Window*> open;
    if (ended_)
        return open;
    for (const auto& window : windows_) {
        if (window->isLoaded())
            open.push_back(window.get());
    }
    return open;
}

bool Backend::deliverTyped(Window& window, char32_t character)
{
    // U+00E9 (233) goes on to the window; U+20AC (8364) is skipped, yet the answer still says
    // whether typing may continue.
    if (character == 0 || character > 0xFF)
        return !ended_ && window.isLoaded();
    // Asked inside the dispatch: once it has returned, an unloaded window may be gone.
    bool takesMore = false;
    dispatch([&window, &takesMore, character] {
        window.deliverKey(std::int16_t(character));
        takesMore = window.isLoaded();
    });
    return takesMore && !ended_;
}

void Backend::deliverTick(Window& window, Tick& tick)
{
    dispatch([&window, &tick] { window.deliverTick(tick); });
}

void Backend::deliverClick(Window& window, CommandButton& button)
{
    dispatch([&window, &button] { window.deliverClick(button); });
}

void Backend::deliverOptionClick(Window& window, OptionButton& option)
{
    dispatch([&window, &option] { window.deliverOptionClick(option); });
}

void Backend::deliverCloseBox(Window& window)
{
    dispatch([&window] { window.deliverCloseBox(); });
}

void Backend::dispatch(const std::function<void()>& handler)
{
    if (ended_)
        return;
    if (dispatchDepth_++ == 0) {
        for (const auto& window : windows_)
            window->handlersStart();
    }
    handler();
    // Lowered before the flush: at depth 0 each window's flushChanges() also stops its noting,
    // whereas a flush for a message box leaves it running.
    --dispatchDepth_;
    if (dispatchDepth_ == 0) {
        flushChanges();
        collect();
    }
}

void Backend::flushChanges()
{
    for (const auto& window : windows_)
        window->flushChanges();
}

void Backend::windowUnloaded()
{
    collectDue_ = true;
    if (dispatchDepth_ == 0)
        collect();
}

void Backend::collect()
{
    if (!collectDue_)
        return;
    collectDue_ = false;
    // Destroying a window can run nothing of the game, but detach first so that no peer calls
    // back into a window being destroyed.
    std::vector<std::unique_ptr<Window>> doomed;
    for (auto& window : windows_) {
        if (ended_ || window->state() == Window::State::Unloaded)
            doomed.push_back(std::move(window));
    }
    // The moves above left null pointers behind, which the loops over windows_ would dereference.
    std::erase(windows_, nullptr);
    for (auto& window : doomed)
        window->detach();
    doomed.clear();
    // After endProgram() ended_ is already set, so quit() is not called a second time.
    if (!ended_ && anyLoaded_ && windows_.empty()) {
        ended_ = true;
        quit();
    }
}

} // namespace gui
