#include "gui/Platform.h"

#include "gui/WindowPeer.h"

#include <algorithm>
#include <utility>

namespace gui {

Platform::Platform(RandomSource random)
    : random_(std::move(random))
{
}

Platform::~Platform() { destroyWindows(); }

void Platform::destroyWindows()
{
    for (auto& window : windows_)
        window->detach();
    windows_.clear();
}

Window& Platform::load(std::unique_ptr<Window> owned)
{
    Window& window = *owned;
    windows_.push_back(std::move(owned));
    anyLoaded_ = true;
    window.attach(createPeer(window));
    dispatch([&window] { window.runLoad(); });
    return window;
}

void Platform::messageBox(const std::string& text)
{
    if (ended_)
        return;
    ++messageBoxDepth_;
    runMessageBox(text);
    --messageBoxDepth_;
}

void Platform::endProgram()
{
    if (ended_)
        return;
    ended_ = true;
    for (auto& window : windows_) {
        if (window->peer())
            window->peer()->stopTicks();
    }
    quit();
    if (dispatchDepth_ == 0)
        collect();
}

std::vector<Window*> Platform::openWindows() const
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

Window* Platform::findOpenWindow(const std::string& name) const
{
    for (Window* window : openWindows()) {
        if (window->name() == name)
            return window;
    }
    return nullptr;
}

void Platform::dispatch(const std::function<void()>& handler)
{
    if (ended_)
        return;
    ++dispatchDepth_;
    handler();
    --dispatchDepth_;
    if (dispatchDepth_ == 0)
        collect();
}

void Platform::windowUnloaded(Window&)
{
    if (dispatchDepth_ == 0)
        collect();
}

void Platform::collect()
{
    // Destroying a window can run nothing of the game, but detach first so that no peer calls
    // back into a window being destroyed.
    std::vector<std::unique_ptr<Window>> doomed;
    for (auto& window : windows_) {
        if (ended_ || window->state() == Window::State::Unloaded)
            doomed.push_back(std::move(window));
    }
    std::erase(windows_, nullptr);
    for (auto& window : doomed)
        window->detach();
    doomed.clear();
    if (!ended_ && anyLoaded_ && windows_.empty()) {
        ended_ = true;
        quit();
    }
}

} // namespace gui
