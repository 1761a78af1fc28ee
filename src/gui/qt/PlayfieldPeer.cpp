#include "gui/qt/PlayfieldPeer.h"

#include "gui/Platform.h"
#include "gui/qt/Pixels.h"
#include "gui/qt/PlayfieldPainter.h"
#include "gui/qt/PlayfieldWidget.h"
#include "gui/qt/QtPlatform.h"

#include <QPainter>

namespace gui::qt {

PlayfieldPeer::PlayfieldPeer(QtPlatform& platform, Window& window)
    : TopLevelPeer(platform, window)
{
    adopt(new PlayfieldWidget(*this));
}

void PlayfieldPeer::paint(QPainter& painter, const QRect& damaged)
{
    paintPlayfield(painter, window_, damaged, platform_.pictures());
}

void PlayfieldPeer::keyTyped(std::int16_t code)
{
    Window& window = window_;
    platform_.dispatch([&window, code] { window.deliverKey(code); });
}

void PlayfieldPeer::contentChanged(Element&, const TwipRect& before, const TwipRect& after)
{
    // Two separate areas, not their union: a shot that leaves its parking place for the cannon
    // repaints two small spots, not the band between them.
    for (const TwipRect& area : { before, after }) {
        const QRect pixels = damageRect(area);
        if (!pixels.isEmpty())
            widget().update(pixels);
    }
}

void PlayfieldPeer::backgroundChanged() { widget().update(); }

void PlayfieldPeer::takeFocus() { widget().setFocus(Qt::ActiveWindowFocusReason); }

} // namespace gui::qt
