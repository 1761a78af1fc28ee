#pragma once

#include "gui/Element.h"
#include "gui/Geometry.h"
#include "gui/backend/PixelRect.h"

#include <utility>
#include <vector>

namespace gui {

// What a playfield must repaint: for every element changed since the last flush, where it was
// then and where it is now. The steps in between (PLACELINE moves one end point at a time) are
// never on screen, so their areas need no repaint; a backend flushes once its event loop is idle.
class DamageList {
public:
    // Called from the peer's contentChanged with the area the element painted before the write.
    // True for the first change since the last flush: the backend then asks to be called back.
    bool note(const Element& element, const TwipRect& before);

    // Calls `repaint` with every pixel rectangle to repaint and empties the list. Two rectangles
    // per element, never their union: a shot that leaves its parking place for the cannon repaints
    // two small spots, not the band between them. Each is the pixels the element painted there,
    // not one more: a toolkit that scales to device pixels rounds the clip and the painting alike.
    template <typename Repaint>
    void flush(Repaint&& repaint)
    {
        for (const auto& [element, before] : changed_) {
            for (const PixelRect& area : { pixelRect(before), pixelRect(element->paintedArea()) }) {
                if (!area.isEmpty())
                    repaint(area);
            }
        }
        changed_.clear();
    }

    bool empty() const { return changed_.empty(); }

private:
    std::vector<std::pair<const Element*, TwipRect>> changed_;
};

} // namespace gui
