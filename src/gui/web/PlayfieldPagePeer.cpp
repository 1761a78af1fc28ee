#include "gui/web/PlayfieldPagePeer.h"

#include "gui/Window.h"
#include "gui/web/CanvasPainter.h"
#include "gui/web/Pixels.h"
#include "gui/web/WebPlatform.h"

#include <algorithm>

namespace gui::web {

namespace {
    bool intersects(const page::PixelRect& a, const page::PixelRect& b)
    {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
            && b.top < a.top + a.height;
    }

    page::PixelRect united(const page::PixelRect& a, const page::PixelRect& b)
    {
        const int left = std::min(a.left, b.left);
        const int top = std::min(a.top, b.top);
        return { left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top };
    }
}

PlayfieldPagePeer::PlayfieldPagePeer(WebPlatform& platform, Window& window)
    : PagePeer(platform, window, page::WindowKind::Playfield)
{
    const auto& elements = window_.elements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        if (elements[index]->kind() == ElementKind::Label)
            page::setCanvasText(id_, int(index), static_cast<const Label&>(*elements[index]).Caption);
    }
    windowChanged();
}

void PlayfieldPagePeer::keyTyped(std::int16_t code)
{
    Window& window = window_;
    platform_.dispatch([&window, code] { window.deliverKey(code); });
}

void PlayfieldPagePeer::contentChanged(Element& element, const TwipRect& before, const TwipRect&)
{
    if (element.kind() == ElementKind::Label) {
        const auto& elements = window_.elements();
        const auto found = std::find_if(elements.begin(), elements.end(), [&element](const auto& e) { return e.get() == &element; });
        page::setCanvasText(id_, int(found - elements.begin()), static_cast<const Label&>(element).Caption);
    }
    for (const auto& [known, onScreen] : changed_) {
        if (known == &element)
            return;
    }
    changed_.emplace_back(&element, before);
    if (!frameRequested_) {
        frameRequested_ = true;
        page::requestPaint(id_);
    }
}

void PlayfieldPagePeer::repaintAll()
{
    damage({ 0, 0, toPixels(window_.clientWidth()) + 1, toPixels(window_.clientHeight()) + 1 });
    if (!frameRequested_) {
        frameRequested_ = true;
        page::requestPaint(id_);
    }
}

void PlayfieldPagePeer::damage(const page::PixelRect& area)
{
    if (area.isEmpty())
        return;
    // Overlapping areas become one, so that no pixel is painted twice in a frame.
    page::PixelRect merged = area;
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = damaged_.begin(); it != damaged_.end(); ++it) {
            if (intersects(*it, merged)) {
                merged = united(*it, merged);
                damaged_.erase(it);
                grew = true;
                break;
            }
        }
    }
    damaged_.push_back(merged);
}

void PlayfieldPagePeer::paintPending()
{
    frameRequested_ = false;
    // Two separate areas per element, not their union: a shot that leaves its parking place for
    // the cannon repaints two small spots, not the band between them.
    for (const auto& [element, onScreen] : changed_) {
        damage(damageRect(onScreen));
        damage(damageRect(element->paintedArea()));
    }
    changed_.clear();
    for (const page::PixelRect& area : damaged_)
        paintArea(id_, window_, area);
    damaged_.clear();
}

} // namespace gui::web
