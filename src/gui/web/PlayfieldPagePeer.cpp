/*
 * Paints the game window on demand. Changes to elements are noted in changed_ and whole-window
 * repaints go into region_, and either asks the page for a frame; paintPending() then merges the
 * noted areas into region_ and paints each one through its own PageCanvas.
 */
#include "gui/web/PlayfieldPagePeer.h"

#include "gui/backend/PlayfieldPainter.h"
#include "gui/Window.h"
#include "gui/web/PageCanvas.h"
#include "gui/web/WebPlatform.h"

#include <algorithm>
#include <string>

namespace gui::web {

namespace {
    int indexOf(const Window& window, const Element& element)
    {
        const auto& elements = window.elements();
        const auto found = std::find_if(elements.begin(), elements.end(), [&element](const auto& e) { return e.get() == &element; });
        return int(found - elements.begin());
    }
}

PlayfieldPagePeer::PlayfieldPagePeer(WebPlatform& platform, Window& window)
    : PagePeer(platform, window, page::WindowKind::Playfield)
{
    for (const auto& element : window_.elements()) {
        if (element->kind() == ElementKind::Label)
            page::setCanvasText(id_, indexOf(window_, *element), static_cast<const Label&>(*element).Caption);
    }
    std::string keys;
    for (const Window::PlayerKeys& player : window_.playerKeys)
        keys += { player.left, player.right, player.fire };
    if (!keys.empty())
        page::setPlayerKeys(id_, keys);
    // Called here, not in the base constructor, where repaintAll() and clientResized() would not
    // yet reach this class's versions.
    windowChanged();
}

void PlayfieldPagePeer::keyTyped(char32_t character) { platform_.deliverTyped(window_, character); }

void PlayfieldPagePeer::contentChanged(Element& element, const TwipRect& before, const TwipRect&)
{
    if (element.kind() == ElementKind::Label)
        page::setCanvasText(id_, indexOf(window_, element), static_cast<const Label&>(element).Caption);
    if (changed_.note(element, before))
        requestFrame();
}

void PlayfieldPagePeer::repaintAll()
{
    damage({ 0, 0, toPixels(window_.clientWidth()) + 1, toPixels(window_.clientHeight()) + 1 });
    requestFrame();
}

void PlayfieldPagePeer::requestFrame()
{
    if (frameRequested_)
        return;
    frameRequested_ = true;
    page::requestPaint(id_);
}

void PlayfieldPagePeer::damage(const PixelRect& area)
{
    PixelRect merged = area;
    // Each union may reach areas already passed over, so the search starts again. Take A at (0,0)
    // sized 10x10, B at (0,20) sized 30x10 and a new area at (20,5) sized 5x20: it misses A, but
    // joined with B it spans (0,5) to (30,30) and now meets A. The break is needed because erase()
    // invalidates the iterator.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = region_.begin(); it != region_.end(); ++it) {
            if (it->intersects(merged)) {
                merged = it->united(merged);
                region_.erase(it);
                grew = true;
                break;
            }
        }
    }
    region_.push_back(merged);
}

void PlayfieldPagePeer::paintPending()
{
    // Cleared first, so that a later change can ask for another frame.
    frameRequested_ = false;
    changed_.flush([this](const PixelRect& area) { damage(area); });
    for (const PixelRect& area : region_) {
        PageCanvas canvas(id_, area);
        paintPlayfield(canvas, window_, area);
    }
    region_.clear();
}

} // namespace gui::web
