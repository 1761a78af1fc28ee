#include "gui/qt/PlayfieldPeer.h"

#include "gui/PlayfieldPainter.h"
#include "gui/qt/Pixels.h"
#include "gui/qt/PlayfieldWidget.h"
#include "gui/qt/QtCanvas.h"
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
    QtCanvas canvas(painter, platform_.pictures());
    paintPlayfield(canvas, window_, toPixelRect(damaged));
}

bool PlayfieldPeer::keyTyped(char32_t character) { return platform_.deliverTyped(window_, character); }

void PlayfieldPeer::contentChanged(Element& element, const TwipRect& before, const TwipRect&)
{
    if (!damage_.note(element, before))
        return;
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
    damage_.flush([this](const PixelRect& area) { widget().update(toQRect(area)); });
}

void PlayfieldPeer::backgroundChanged() { widget().update(); }

void PlayfieldPeer::takeFocus() { widget().setFocus(Qt::ActiveWindowFocusReason); }

} // namespace gui::qt
