#pragma once

#include "gui/backend/DamageList.h"
#include "gui/qt/TopLevelPeer.h"


class QPainter;
class QRegion;

namespace gui::qt {

class PlayfieldWidget;

// The game window's peer: repaints only the area that the game changed, once per handler, at once.
class PlayfieldPeer final : public TopLevelPeer {
public:
    PlayfieldPeer(QtPlatform& platform, Window& window);

    // Called by the widget: paints the damaged area and tells the frame's watchers.
    void paint(QPainter& painter, const QRegion& damaged);
    // The same, a part at a time: each part painted, then the whole area told.
    void paintPart(QPainter& painter, const QRegion& part);
    void painted(const QRegion& damaged);
    // False once the window takes no more keys: the peer may be gone then.
    bool keyTyped(char32_t character);

protected:
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void changesTold(bool wholeHandler) override;
    void backgroundChanged() override;
    void takeFocus() override;

private:
    // Repaints what changed since the last time, at once.
    void repaintDamage();

    DamageList damage_;
    bool repaintPosted_ = false;
};

} // namespace gui::qt
