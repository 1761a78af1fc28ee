#pragma once

#include "gui/qt/TopLevelPeer.h"

#include <cstdint>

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
};

} // namespace gui::qt
