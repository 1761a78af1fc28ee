#include "gui/qt/PlayfieldPeer.h"

#include "gui/backend/PlayfieldPainter.h"
#include "gui/qt/Pixels.h"
#include "gui/qt/PlayfieldWidget.h"
#include "gui/qt/QtCanvas.h"
#include "gui/qt/QtPlatform.h"

#include <QPainter>
#include <QPointer>
#include <QRegion>

namespace gui::qt {

PlayfieldPeer::PlayfieldPeer(QtPlatform& platform, Window& window)
    : TopLevelPeer(platform, window)
{
    adopt(new PlayfieldWidget(*this));
}

void PlayfieldPeer::paint(QPainter& painter, const QRegion& damaged)
{
    paintPart(painter, damaged);
    painted(damaged);
}

void PlayfieldPeer::paintPart(QPainter& painter, const QRegion& part)
{
    QtCanvas canvas(painter, platform_.pictures(), part);
    paintPlayfield(canvas, window_, toPixelRect(part.boundingRect()));
}

void PlayfieldPeer::painted(const QRegion& damaged) { platform_.framePainted(widget(), damaged); }

bool PlayfieldPeer::keyTyped(char32_t character) { return platform_.deliverTyped(window_, character); }

void PlayfieldPeer::contentChanged(Element& element, const TwipRect& before, const TwipRect&)
{
    damage_.note(element, before);
}

void PlayfieldPeer::changesTold(bool wholeHandler)
{
    // A handler's changes are painted and sent to the screen now, once for the whole handler: no
    // event is queued for them, neither our own nor Qt's update request, and no paint event is
    // sent. Writes outside a handler wait for the event loop, so that the steps of one placement
    // are never painted.
    if (wholeHandler) {
        repaintDamage();
        return;
    }
    if (repaintPosted_)
        return;
    repaintPosted_ = true;
    const QPointer<TopLevelWidget> guard(&widget());
    QMetaObject::invokeMethod(
        &widget(),
        [guard] {
            if (guard && guard->peer())
                static_cast<PlayfieldPeer*>(guard->peer())->repaintDamage();
        },
        Qt::QueuedConnection);
}

void PlayfieldPeer::repaintDamage()
{
    repaintPosted_ = false;
    QRegion damaged;
    damage_.flush([&damaged](const PixelRect& area) { damaged += toQRect(area); });
    if (!damaged.isEmpty())
        static_cast<PlayfieldWidget&>(widget()).paintNow(damaged);
}

void PlayfieldPeer::backgroundChanged() { widget().update(); }

void PlayfieldPeer::takeFocus() { widget().setFocus(Qt::ActiveWindowFocusReason); }

} // namespace gui::qt
