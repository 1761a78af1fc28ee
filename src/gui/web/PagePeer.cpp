/*
 * Keeps one window's element on the page in step with its Window. The constructor registers with
 * the platform for an id, which the page calls then use; windowChanged() sends on only what
 * differs from last time, and the destructor undoes the registration.
 */
#include "gui/web/PagePeer.h"

#include "gui/Window.h"
#include "gui/backend/PixelRect.h"
#include "gui/web/WebPlatform.h"

namespace gui::web {

PagePeer::PagePeer(WebPlatform& platform, Window& window, page::WindowKind kind)
    : TopLevelPeerBase(window)
    , platform_(platform)
    , id_(platform.addPeer(*this))
    , ticks_(platform, window)
{
    useTicks(ticks_.ticks());
    page::openWindow(id_, kind, kFrame);
}

PagePeer::~PagePeer()
{
    stopTicks();
    // close() may have closed the page's window already; closed_ keeps that to once.
    if (!closed_)
        page::closeWindow(id_);
    platform_.removePeer(id_);
}

void PagePeer::show()
{
    page::showWindow(id_);
    takeFocus();
}

void PagePeer::windowChanged()
{
    if (newCaption())
        page::setCaption(id_, window_.Caption.get());
    if (newBackground()) {
        page::setBackground(id_, window_.BackColor.get());
        repaintAll();
    }
    const PixelRect outer = outerPixelRect({ window_.Left, window_.Top, window_.Width, window_.Height }, kFrame);
    if (!(outer == outer_)) {
        const bool resized = outer.width != outer_.width || outer.height != outer_.height;
        outer_ = outer;
        page::placeWindow(id_, outer_);
        // A mere move needs no repainting, so only a new width or height is reported.
        if (resized)
            clientResized();
    }
}

void PagePeer::close()
{
    stopTicks();
    if (closed_)
        return;
    closed_ = true;
    page::closeWindow(id_);
}

void PagePeer::closeBoxPressed() { platform_.deliverCloseBox(window_); }

} // namespace gui::web
