#include "gui/qt/PlayfieldPeer.h"

#include "gui/Platform.h"
#include "gui/qt/Pixels.h"
#include "gui/qt/PlayfieldPainter.h"
#include "gui/qt/PlayfieldWidget.h"
#include "gui/qt/QtPlatform.h"

#include <QPainter>
#include <QPointer>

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
    platform_.deliverKey(window_, code);
}

void PlayfieldPeer::contentChanged(Element& element, const TwipRect& before, const TwipRect&)
{
    for (const auto& [known, onScreen] : changed_) {
        if (known == &element)
            return;
    }
    changed_.emplace_back(&element, before);
    if (flushPending_)
        return;
    flushPending_ = true;
    const QPointer<TopLevelWidget> guard(&widget());
    QMetaObject::invokeMethod(
        &widget(),
        [guard] {
            if (guard && guard->peer())
                static_cast<PlayfieldPeer*>(guard->peer())->flushDamage();
        },
        Qt::QueuedConnection);
}

void PlayfieldPeer::flushDamage()
{
    flushPending_ = false;
    // Two separate areas per element, not their union: a shot that leaves its parking place for
    // the cannon repaints two small spots, not the band between them.
    for (const auto& [element, onScreen] : changed_) {
        for (const TwipRect& area : { onScreen, element->paintedArea() }) {
            const QRect pixels = damageRect(area);
            if (!pixels.isEmpty())
                widget().update(pixels);
        }
    }
    changed_.clear();
}

void PlayfieldPeer::backgroundChanged() { widget().update(); }

void PlayfieldPeer::takeFocus() { widget().setFocus(Qt::ActiveWindowFocusReason); }

} // namespace gui::qt
