/*
 * Routes events between the page and the window peers. Peers and timers register here for a
 * number; the page sends that number back with each event, and a lookup in peers_ or timers_ finds
 * the receiver. An event whose number is no longer registered is dropped.
 */
#include "gui/web/WebPlatform.h"

#include "gui/web/DialogPagePeer.h"
#include "gui/web/Page.h"
#include "gui/web/PlayfieldPagePeer.h"

#include <emscripten.h>

#include <chrono>
#include <utility>

namespace gui::web {

namespace {
    WebPlatform* thePlatform = nullptr;

    std::uint64_t clockSeed()
    {
        // The page's steady clock (microseconds since the page opened) mixed with the wall clock.
        const auto steady = std::uint64_t(emscripten_get_now() * 1000.0);
        const auto wall = std::uint64_t(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        // The wall clock makes the seeds differ even between pages that have been open equally
        // long.
        return steady ^ (wall << 1);
    }
}

WebPlatform::WebPlatform()
    : Backend(RandomSource(clockSeed(), clockSeed))
{
    thePlatform = this;
}

WebPlatform::~WebPlatform()
{
    // Must run while the maps still exist: peers unregister themselves and their timers as they
    // are destroyed, and the base class's destructor would come after the maps are gone.
    destroyWindows();
    thePlatform = nullptr;
}

WebPlatform* WebPlatform::instance() { return thePlatform; }

double WebPlatform::nowMs() const { return page::nowMs(); }

std::unique_ptr<WindowPeer> WebPlatform::createPeer(Window& window)
{
    if (window.style() == WindowStyle::Playfield)
        return std::make_unique<PlayfieldPagePeer>(*this, window);
    return std::make_unique<DialogPagePeer>(*this, window);
}

void WebPlatform::runMessageBox(const std::string& text)
{
    page::messageBox(kMessageBoxTitle, text);
}

void WebPlatform::quit() { page::programEnded(); }

int WebPlatform::addPeer(PagePeer& peer)
{
    // Numbers only count up and are not given out again, so a late event for a destroyed window
    // cannot reach a newer one. The peer is still under construction here; only its address is
    // stored.
    const int id = nextWindow_++;
    peers_[id] = &peer;
    return id;
}

void WebPlatform::removePeer(int window) { peers_.erase(window); }

int WebPlatform::addTimer(std::function<void()> due)
{
    const int id = nextTimer_++;
    timers_[id] = std::move(due);
    return id;
}

void WebPlatform::removeTimer(int timer)
{
    // Disarmed before the entry goes, so the page is not left with a timeout for a removed timer.
    page::disarmTimer(timer);
    timers_.erase(timer);
}

PagePeer* WebPlatform::peer(int window) const
{
    const auto found = peers_.find(window);
    return found == peers_.end() ? nullptr : found->second;
}

void WebPlatform::timerDue(int timer)
{
    const auto found = timers_.find(timer);
    if (found == timers_.end())
        return;
    // A copy: the tick may stop the window's ticks, which removes this entry.
    const std::function<void()> due = found->second;
    due();
}

void WebPlatform::keyTyped(int window, char32_t character)
{
    if (PagePeer* peer = this->peer(window))
        peer->keyTyped(character);
}

void WebPlatform::controlClicked(int window, int control)
{
    if (PagePeer* peer = this->peer(window))
        peer->controlClicked(control);
}

void WebPlatform::closeBoxPressed(int window)
{
    if (PagePeer* peer = this->peer(window))
        peer->closeBoxPressed();
}

void WebPlatform::paintDue(int window)
{
    if (PagePeer* peer = this->peer(window))
        peer->paintPending();
}

void WebPlatform::repaintAll(int window)
{
    if (PagePeer* peer = this->peer(window))
        peer->repaintAll();
}

} // namespace gui::web
