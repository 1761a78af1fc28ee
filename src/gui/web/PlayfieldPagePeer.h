#pragma once

#include "gui/backend/DamageList.h"
#include "gui/web/PagePeer.h"

#include <vector>

namespace gui::web {

// The game window on the page: its client area is one canvas on which the window's elements are
// painted in their drawing order, inside the damaged areas only, at the page's next frame. It
// keeps the keyboard focus and takes the characters typed.
class PlayfieldPagePeer : public PagePeer {
public:
    PlayfieldPagePeer(WebPlatform& platform, Window& window);

    void keyTyped(char32_t character) override;
    void paintPending() override;
    void repaintAll() override;

protected:
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void clientResized() override { repaintAll(); }

private:
    void requestFrame();
    // Adds an area to the frame's region; overlapping areas become one, so that no pixel is
    // painted twice in a frame.
    void damage(const PixelRect& area);

    DamageList changed_;
    std::vector<PixelRect> region_;
    bool frameRequested_ = false;
};

} // namespace gui::web
