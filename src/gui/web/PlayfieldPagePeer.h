#pragma once

#include "gui/web/PagePeer.h"

#include <utility>
#include <vector>

namespace gui::web {

// The game window on the page: its client area is one canvas on which the window's elements are
// painted in their drawing order, inside the damaged areas only, at the page's next frame. It
// keeps the keyboard focus and takes the characters typed.
class PlayfieldPagePeer : public PagePeer {
public:
    PlayfieldPagePeer(WebPlatform& platform, Window& window);

    void keyTyped(std::int16_t code) override;
    void paintPending() override;
    void repaintAll() override;

protected:
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void clientResized() override { repaintAll(); }

private:
    void damage(const page::PixelRect& area);

    // The elements changed since the last frame, with the area each painted on screen then.
    std::vector<std::pair<const Element*, TwipRect>> changed_;
    std::vector<page::PixelRect> damaged_;
    bool frameRequested_ = false;
};

} // namespace gui::web
