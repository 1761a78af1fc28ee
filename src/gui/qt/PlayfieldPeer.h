#pragma once

#include "gui/DamageList.h"
#include "gui/qt/TopLevelPeer.h"


class QPainter;

namespace gui::qt {

class PlayfieldWidget;

// The game window's peer: repaints only the area that a property write changed.
class PlayfieldPeer final : public TopLevelPeer {
public:
    PlayfieldPeer(QtPlatform& platform, Window& window);

    // Called by the widget.
    void paint(QPainter& painter, const QRect& damaged);
    // False once the window takes no more keys: the peer may be gone then.
    bool keyTyped(char32_t character);

protected:
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void backgroundChanged() override;
    void takeFocus() override;

private:
    // Asks Qt to repaint what changed since the last time, once the event loop is idle.
    void flushDamage();

    DamageList damage_;
};

} // namespace gui::qt
