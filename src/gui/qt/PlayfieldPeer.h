#pragma once

#include "gui/qt/TopLevelPeer.h"

#include <cstdint>
#include <utility>
#include <vector>

class QPainter;

namespace gui::qt {

class PlayfieldWidget;

// The game window's peer: repaints only the area that a property write changed.
class PlayfieldPeer final : public TopLevelPeer {
public:
    PlayfieldPeer(QtPlatform& platform, Window& window);

    // Called by the widget.
    void paint(QPainter& painter, const QRect& damaged);
    void keyTyped(std::int16_t code);

protected:
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void backgroundChanged() override;
    void takeFocus() override;

private:
    // Asks Qt to repaint, for every element changed since the last time, where it was then and
    // where it is now. The steps in between (PLACELINE moves one end point at a time) are never on
    // screen, so their areas need no repaint.
    void flushDamage();

    std::vector<std::pair<const Element*, TwipRect>> changed_;
    bool flushPending_ = false;
};

} // namespace gui::qt
